/*
 * Loads the caption's layout, finds its two labels and hands them to an animation that runs on a
 * private clock. A successful init leaves the caption hidden; play fills in the text and shows it,
 * and update moves the animation on.
 */
#include "game/level/ReadyGo.h"

#include <string>

#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/LevelXMLReader.h"
#include "game/level/LayoutParts.h"
#include "game/level/ReadyGoAnimation.h"
#include "game/utils/LocalizedString.h"

ReadyGo* ReadyGo::createWithUI(engine::Node* parent) {
    return initOrNull(new ReadyGo(), parent);
}

ReadyGo::~ReadyGo() {
    engine::safeRelease(overlay_);
    engine::safeRelease(animation_);
}

bool ReadyGo::initWithUI(engine::Node* parent) {
    if (!parent) return false;
    auto* overlay = engine::ui::LayoutReader::widgetFromJsonFile(kLayout);
    if (!overlay) return false;
    ready_ = LayoutParts::find<engine::ui::TextBMFont>(overlay, "ready_label");
    go_ = LayoutParts::find<engine::ui::TextBMFont>(overlay, "go_label");
    // Both labels are checked before anything is retained or added to the parent, so a failed init
    // leaves nothing to undo.
    if (!ready_ || !go_) return false;
    overlay_ = overlay;
    overlay_->retain();
    overlay_->setPosition(kX, kY);
    overlay_->setVisible(false);
    parent->addChild(overlay_, kZ);
    animation_ = ReadyGoAnimation::create();
    animation_->retain();
    return true;
}

void ReadyGo::play() {
    // The label reads as the localized text, a space and the level number, so level 7 ends in "
    // 7".
    ready_->setString(LocalizedString::getString("READY_GO_LEVEL") + " " +
                      std::to_string(LevelXMLReader::getInstance()->level));
    go_->setString("");
    overlay_->setVisible(true);
    animation_->play(ready_, go_, clock_.getActionManager());
}

void ReadyGo::update(float dt) {
    clock_.update(dt);
}
