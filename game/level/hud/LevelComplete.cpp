/*
 * Fills the shared caption with the two localized lines and hands them to an animation in one of
 * two endings. Both endings first show the overlay, which starts hidden, and run on the caption's
 * own clock, so they stand still unless `update` is called.
 */
#include "game/level/hud/LevelComplete.h"

#include "engine/ui/TextBMFont.h"
#include "game/level/hud/MovesLevelCompleteAnimation.h"
#include "game/level/hud/StarBurst.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"

LevelComplete* LevelComplete::createWithUI(engine::Node* parent) {
    return initOrNull(new LevelComplete(), parent);
}

LevelComplete::~LevelComplete() = default;

bool LevelComplete::initWithUI(engine::Node* parent) {
    if (!initCaption(parent, kLayout, engine::Vec2(kX, kY), "lvlComplete1_label", "lvlComplete2_label"))
        return false;
    first_->setString(LocalizedString::getString("LEVEL_COMPLETE_LINE1"));
    LocalizedString::adjustsLabelToFitWidth(first_, kLine1Width, false);
    second_->setString(LocalizedString::getString("LEVEL_COMPLETE_LINE2"));
    LocalizedString::adjustsLabelToFitWidth(second_, kLine2Width, true);
    animation_ = MovesLevelCompleteAnimation::create();
    return true;
}

void LevelComplete::play() {
    overlay_->setVisible(true);
    // The second line's scale was set by the width fitting in `initWithUI`; it is passed along so
    // the animation knows the fitted size.
    animation_->play(first_, second_, clock_.getActionManager(), second_->getScale());
    // The bursts are placed from wherever the first line stands once `play` has returned. For a
    // label at (400, 200) they alternate between (460, 380) and (340, 380).
    const engine::Vec2 at = first_->getPosition();
    StarBurst::add(overlay_.get(), at + engine::Vec2(60.0f, 180.0f), 3, 2.0f);
    StarBurst::add(overlay_.get(), at + engine::Vec2(-60.0f, 180.0f), 3, 2.0f);
    StarBurst::add(overlay_.get(), at + engine::Vec2(60.0f, 180.0f), 3, 2.0f);
    StarBurst::add(overlay_.get(), at + engine::Vec2(-60.0f, 180.0f), 3);
}

void LevelComplete::playCustomer() {
    overlay_->setVisible(true);
    animation_->playCustomerLeft(first_, second_, clock_.getActionManager());
}
