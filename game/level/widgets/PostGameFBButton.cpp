/*
 * Connects the end popups' login button to the social login and leaves its widgets to
 * SocialButtonParts. Init binds those parts, hooks the touch and places the loading icon; a
 * finished tap reports the interaction and then starts the login.
 */
#include "game/level/widgets/PostGameFBButton.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/SoundUtils.h"

PostGameFBButton* PostGameFBButton::createWithUI(engine::Node* node1, engine::Node* node2) {
    return initOrNull(new PostGameFBButton(), node1, node2);
}

bool PostGameFBButton::initWithUI(engine::Node* node1, engine::Node* node2) {
    if (!Node::init() || !parts_.bind(node1, node2)) return false;
    LayoutParts::onTouch(parts_.button, this, &PostGameFBButton::onClick);
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // The shift is added to the position from the layout: with a visible width of 640 the icon
    // moves 510 right and 60 down. Running it twice would shift it twice.
    parts_.refresh->setPosition(parts_.refresh->getPosition() + engine::Vec2(width - 130.0f, -60.0f));
    parts_.refresh->setVisible(false);
    // Comes after bind, which sets the label's text, because the placing depends on the label's
    // width.
    fixPositions();
    return true;
}

void PostGameFBButton::setFBVisible(bool visible) {
    parts_.setVisible(visible);
}

void PostGameFBButton::fixPositions() {
    parts_.fixPositions();
}

void PostGameFBButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    managers::EventManager::getInstance()->triggerUIInteraction("Connect", "FBLogin", "Button", "InGame");
    gameUtils::SoundUtils::playClickEffect();
    managers::FBManager::getInstance()->fbLogin();
}
