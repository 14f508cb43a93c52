/*
 * Registers listeners on a dispatcher and keeps a counted reference to each, so that the same set
 * can later be taken off again. Both ways of adding register first and then record the listener in
 * `listeners_`. Removal goes through `dispatcher()`, which must still give the dispatcher the
 * listeners were added to.
 */
#include "game/events/CustomListeners.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace gameUtils {

engine::EventDispatcher* CustomListeners::dispatcher() const {
    return dispatcher_ ? dispatcher_.get() : engine::Director::getInstance()->getEventDispatcher();
}

CustomListeners::CustomListeners() = default;

CustomListeners::~CustomListeners() {
    clear();
}

void CustomListeners::setDispatcher(engine::EventDispatcher* dispatcher) {
    // This must come before the assignment: `clear` removes through the current `dispatcher_`, so
    // after the switch it would ask the new dispatcher and leave the listeners on the old one.
    clear();
    dispatcher_ = dispatcher;
}

engine::EventListenerCustom* CustomListeners::add(const std::string& eventName,
                                                  const std::function<void(engine::EventCustom*)>& callback,
                                                  int fixedPriority) {
    auto* listener = engine::EventListenerCustom::create(eventName, callback);
    dispatcher()->addEventListenerWithFixedPriority(listener, fixedPriority);
    listeners_.emplace_back(listener);
    return listener;
}

engine::EventListener* CustomListeners::add(engine::EventListener* listener, int fixedPriority) {
    dispatcher()->addEventListenerWithFixedPriority(listener, fixedPriority);
    listeners_.emplace_back(listener);
    return listener;
}

engine::EventListenerCustom* CustomListeners::addWithNode(
    engine::Node* node, const std::string& eventName,
    const std::function<void(engine::EventCustom*)>& callback) {
    auto* listener = engine::EventListenerCustom::create(eventName, callback);
    // The overload both registers and records the listener; recording it here too would hold it
    // twice.
    addWithNode(node, listener);
    return listener;
}

engine::EventListener* CustomListeners::addWithNode(engine::Node* node, engine::EventListener* listener) {
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    listeners_.emplace_back(listener);
    return listener;
}

void CustomListeners::remove(engine::EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    // A listener that is not in this set is left alone, even if it is registered on the same
    // dispatcher.
    if (it == listeners_.end()) return;
    dispatcher()->removeEventListener(listener);
    // Erased last, because this may drop the final reference to the listener.
    listeners_.erase(it);
}

void CustomListeners::clear() {
    for (const auto& listener : listeners_)
        dispatcher()->removeEventListener(listener.get());
    listeners_.clear();
}

}  // namespace gameUtils
