#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class EventCustom;
class EventListener;
class Node;
}  // namespace engine

// An event listener of the director's dispatcher, registered with the scene-graph priority of a
// node (so it hears only while that node is in the running scene) and removed when its owner goes.
class ScopedListener {
public:
    ScopedListener();
    ~ScopedListener();
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;

    // Any listener; one set before is removed first.
    void listen(engine::EventListener* listener, engine::Node* node);
    // A custom event.
    void listen(const std::string& eventName, engine::Node* node,
                const std::function<void(engine::EventCustom*)>& callback);
    void remove();
    bool isSet() const { return static_cast<bool>(listener_); }

private:
    engine::RefPtr<engine::EventListener> listener_;
};
