/*
 * Builds the three kinds of listener and hands a non-touch event to the matching callback. Each
 * create() returns an autoreleased object, which stays alive once a dispatcher or the caller holds
 * a reference. Touch listeners have no onEvent here, because their four callbacks are public for
 * the dispatcher to call.
 */
#include "engine/events/EventListener.h"

namespace engine {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";
const std::string EventListenerKeyboard::LISTENER_ID = "__keyboard";

EventListenerCustom::EventListenerCustom(const std::string& eventName,
                                         const std::function<void(EventCustom*)>& callback)
    : EventListener(Type::CUSTOM, eventName), callback_(callback) {}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    auto* listener = new EventListenerCustom(eventName, callback);
    listener->autorelease();
    return listener;
}

// The copy gets only the name and callback; it starts enabled and unregistered, whatever the state
// of the source.
EventListenerCustom* EventListenerCustom::clone() const {
    return create(getListenerID(), callback_);
}

void EventListenerCustom::onEvent(Event* event) {
    // The cast is unchecked, so only an EventCustom may be delivered under this listener's ID.
    if (callback_) callback_(static_cast<EventCustom*>(event));
}

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // Claimed touches are not copied, so a clone made mid-touch has no claim on that touch.
    copy->swallowTouches_ = swallowTouches_;
    return copy;
}

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

void EventListenerKeyboard::onEvent(Event* event) {
    auto* key = static_cast<EventKeyboard*>(event);
    // Registration needs just one of the two callbacks, so the chosen one may be empty: with only
    // onKeyReleased set, a press does nothing.
    const auto& callback = key->isPressed() ? onKeyPressed : onKeyReleased;
    if (callback) callback(key->getKeyCode(), event);
}

}  // namespace engine
