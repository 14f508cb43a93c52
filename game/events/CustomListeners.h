#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"

namespace engine {
class EventCustom;
class EventDispatcher;
class Node;
}  // namespace engine

namespace gameUtils {

// The event listeners an object registers on the director's dispatcher, removed together when it is
// destroyed (or cleared): listeners with a fixed priority (custom-event listeners made from a name and
// a callback, or any listener made by the owner), and listeners with the scene-graph priority of a
// node (they hear only while that node is in the running scene).
// Each listener is held, so removing one that the dispatcher already dropped (a director reset, its
// node destroyed) is harmless. The set can listen on another dispatcher instead (a combo tile's own),
// which it then holds.
class CustomListeners {
public:
    CustomListeners();
    ~CustomListeners();
    CustomListeners(const CustomListeners&) = delete;
    CustomListeners& operator=(const CustomListeners&) = delete;

    // The listeners registered from now on go to `dispatcher` (null: the director's); the ones held
    // are removed first.
    void setDispatcher(engine::EventDispatcher* dispatcher);

    // Registers with the fixed priority (1 unless given).
    engine::EventListenerCustom* add(const std::string& eventName,
                                     const std::function<void(engine::EventCustom*)>& callback,
                                     int fixedPriority = 1);
    // Any listener with a fixed priority (not 0).
    engine::EventListener* add(engine::EventListener* listener, int fixedPriority);
    // Registers with the node's scene-graph priority.
    engine::EventListenerCustom* addWithNode(engine::Node* node, const std::string& eventName,
                                             const std::function<void(engine::EventCustom*)>& callback);
    engine::EventListener* addWithNode(engine::Node* node, engine::EventListener* listener);
    // Removes one of them.
    void remove(engine::EventListener* listener);
    void clear();
    size_t size() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }

private:
    engine::EventDispatcher* dispatcher() const;

    std::vector<engine::RefPtr<engine::EventListener>> listeners_;
    // Null for the director's dispatcher, which is looked up at each use.
    engine::RefPtr<engine::EventDispatcher> dispatcher_;
};

}  // namespace gameUtils
