/*
 * Dims what lies behind a popup with a translucent black sprite centred on the visible area, and
 * ties a touch listener to that sprite's place in the scene graph. `create` runs `init`, which
 * builds both parts. `setSwallow` changes the listener that `init` stored, so it must not be
 * called before `init` has succeeded.
 */
#include "game/utils/OverlayScreen.h"

#include "engine/base/Color.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

OverlayScreen* OverlayScreen::create() {
    return engine::createAndInit<OverlayScreen>();
}

bool OverlayScreen::init() {
    if (!Node::init()) return false;
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    // Larger than the screen, so that a popup sliding in or out never uncovers an edge.
    backdrop_ = engine::Sprite::create();
    // The sprite is centred, so each side spills over by 100: a visible width of 640 gets a
    // backdrop 840 wide.
    backdrop_->setTextureRect(engine::Rect(0, 0, visible.width + 200, visible.height + 200));
    backdrop_->setColor(engine::Color3B::BLACK);
    backdrop_->setOpacity(180);
    backdrop_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    backdrop_->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(backdrop_);

    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), backdrop_);
    return true;
}

void OverlayScreen::setSwallow(bool swallow) {
    listener_->setSwallowTouches(swallow);
}
