/*
 * Ties one dispatcher registration to the life of an object. Both listen overloads end in the same
 * path, which replaces the earlier listener.
 */
#include "game/level/ScopedListener.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"

ScopedListener::ScopedListener() = default;

ScopedListener::~ScopedListener() {
    remove();
}

void ScopedListener::listen(engine::EventListener* listener, engine::Node* node) {
    // Without this the old listener would stay registered after its pointer was overwritten.
    remove();
    listener_ = listener;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  node);
}

void ScopedListener::listen(const std::string& eventName, engine::Node* node,
                            const std::function<void(engine::EventCustom*)>& callback) {
    listen(engine::EventListenerCustom::create(eventName, callback), node);
}

void ScopedListener::remove() {
    // The dispatcher may have dropped the listener already; the pointer is cleared either way, so
    // isSet turns false.
    if (listener_ && listener_->isRegistered())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
}
