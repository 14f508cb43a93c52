/*
 * Shows the moves left with two labels that trade places: one carries the old number away while
 * the other brings the new one in. `setMovesNumber` picks the normal or the warning change, sets
 * the backdrop to match and passes both labels to the animation. Its actions go on the counter's
 * own clock, so they move only when `update` is called.
 */
#include "game/level/hud/MovesCounter.h"

#include <string>

#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/level/hud/MovesFallAnimation.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

MovesCounter* MovesCounter::createWithUI(engine::Node* node) {
    return initOrNull(new MovesCounter(), node);
}

MovesCounter::~MovesCounter() = default;

bool MovesCounter::initWithUI(engine::Node* node) {
    component_ = engine::ui::LayoutReader::getGUIComponent(node);
    background_ = LayoutParts::find(component_, "movesCounterBg_1");
    warningBackground_ = LayoutParts::find(component_, "movesCounterBg_2");
    label_ = LayoutParts::find<engine::ui::TextBMFont>(component_, "counter_label");
    labelRed_ = LayoutParts::find<engine::ui::TextBMFont>(component_, "counter_label_red");
    title_ = LayoutParts::find<engine::ui::TextBMFont>(component_, "movesLeft_text");
    if (!background_ || !warningBackground_ || !label_ || !labelRed_ || !title_) return false;

    // The red label stays see-through until a change uses it to carry the old number.
    labelRed_->setOpacity(0);
    title_->setString(LocalizedString::getString("TOPBAR_INGAME_MOVES"));
    LocalizedString::adjustsLabelToFitWidth(title_, kTitleWidth, true);
    setMovesState(false);
    // The label's layout position becomes the resting place that the animation measures its moves
    // from, so it is read before anything shifts the label.
    animation_ = MovesFallAnimation::create(label_->getPosition());
    return true;
}

void MovesCounter::setMovesNumber(int moves) {
    // The limit itself warns: 6 takes the normal change, while 5 and everything below it, 0
    // included, takes the warning one.
    if (moves > kWarning) {
        setMovesState(false);
        animation_->movesDown(moves, component_, label_, labelRed_, clock_.getActionManager());
        return;
    }
    gameUtils::SoundUtils::playEffect("audio/warning.mp3");
    setMovesState(true);
    animation_->movesDownFinal(moves, component_, label_, labelRed_, clock_.getActionManager());
}

void MovesCounter::setMovesNumberKF(int moves) {
    // A warning backdrop left by an earlier change is cleared here, even when `moves` is 5 or
    // less.
    setMovesState(false);
    animation_->movesDown(moves, component_, label_, labelRed_, clock_.getActionManager());
}

void MovesCounter::setMovesNumberNoAnimation(int moves) {
    label_->setString(std::to_string(moves));
}

void MovesCounter::setMovesState(bool warning) {
    background_->setVisible(!warning);
    warningBackground_->setVisible(warning);
}

void MovesCounter::setMovesText(const std::string& text) {
    label_->setString(text);
}

void MovesCounter::update(float dt) {
    clock_.update(dt);
}
