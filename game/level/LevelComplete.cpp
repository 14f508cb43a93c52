/*
 * Builds the caption once from its layout, hidden, and later shows it with one of two animations.
 * Both are handed the action manager of the object's own clock, which update feeds with time. Init
 * must have succeeded before either play method runs, since neither checks its pointers.
 */
#include "game/level/LevelComplete.h"

#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/level/LayoutParts.h"
#include "game/level/MovesLevelCompleteAnimation.h"
#include "game/level/StarBurst.h"
#include "game/utils/LocalizedString.h"

LevelComplete* LevelComplete::createWithUI(engine::Node* parent) {
    return initOrNull(new LevelComplete(), parent);
}

LevelComplete::~LevelComplete() {
    engine::safeRelease(overlay_);
    engine::safeRelease(animation_);
}

bool LevelComplete::initWithUI(engine::Node* parent) {
    if (!parent) return false;
    auto* overlay = engine::ui::LayoutReader::widgetFromJsonFile(kLayout);
    if (!overlay) return false;
    line1_ = LayoutParts::find<engine::ui::TextBMFont>(overlay, "lvlComplete1_label");
    line2_ = LayoutParts::find<engine::ui::TextBMFont>(overlay, "lvlComplete2_label");
    // Both lines must be found before the overlay is kept or added, so a failure here leaves the
    // parent unchanged and overlay_ and animation_ still null for the destructor.
    if (!line1_ || !line2_) return false;
    overlay_ = overlay;
    overlay_->retain();
    overlay_->setPosition(kX, kY);
    overlay_->setVisible(false);
    parent->addChild(overlay_, kZ);

    line1_->setString(LocalizedString::getString("LEVEL_COMPLETE_LINE1"));
    LocalizedString::adjustsLabelToFitWidth(line1_, kLine1Width, false);
    line2_->setString(LocalizedString::getString("LEVEL_COMPLETE_LINE2"));
    LocalizedString::adjustsLabelToFitWidth(line2_, kLine2Width, true);
    animation_ = MovesLevelCompleteAnimation::create();
    animation_->retain();
    return true;
}

void LevelComplete::play() {
    overlay_->setVisible(true);
    animation_->play(line1_, line2_, clock_.getActionManager(), line2_->getScale());
    const engine::Vec2 at = line1_->getPosition();
    // The bursts alternate between two points around the first line: with it at (100, 50) they go
    // to (160, 230) and (40, 230), two at each.
    StarBurst::add(overlay_, at + engine::Vec2(60.0f, 180.0f), 3, 2.0f);
    StarBurst::add(overlay_, at + engine::Vec2(-60.0f, 180.0f), 3, 2.0f);
    StarBurst::add(overlay_, at + engine::Vec2(60.0f, 180.0f), 3, 2.0f);
    StarBurst::add(overlay_, at + engine::Vec2(-60.0f, 180.0f), 3);
}

void LevelComplete::playCustomer() {
    overlay_->setVisible(true);
    animation_->playCustomerLeft(line1_, line2_, clock_.getActionManager());
}

void LevelComplete::update(float dt) {
    clock_.update(dt);
}
