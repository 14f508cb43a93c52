/*
 * Shows the level's number in the opening caption and starts its animation. The labels, overlay
 * and clock come from the shared caption base, so initCaption must succeed before play can use
 * them.
 */
#include "game/level/hud/ReadyGo.h"

#include <string>

#include "engine/ui/TextBMFont.h"
#include "game/content/LevelXMLReader.h"
#include "game/level/hud/ReadyGoAnimation.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"

ReadyGo* ReadyGo::createWithUI(engine::Node* parent) {
    return initOrNull(new ReadyGo(), parent);
}

ReadyGo::~ReadyGo() = default;

bool ReadyGo::initWithUI(engine::Node* parent) {
    if (!initCaption(parent, kLayout, engine::Vec2(kX, kY), "ready_label", "go_label")) return false;
    animation_ = ReadyGoAnimation::create();
    return true;
}

void ReadyGo::play() {
    first_->setString(LocalizedString::getString("READY_GO_LEVEL") + " " +
                      std::to_string(LevelXMLReader::getInstance()->level));
    // The number is joined to the first label, as in the localized text followed by " 12" for
    // level 12. The second label is left with no text.
    second_->setString("");
    overlay_->setVisible(true);
    animation_->play(first_, second_, clock_.getActionManager());
}
