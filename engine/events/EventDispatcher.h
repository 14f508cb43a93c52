#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"

namespace engine {

class Event;
class EventCustom;
class EventTouch;
class Node;

// Delivers events to listeners, synchronously. The director owns the global one; any object may
// own one of its own (`new EventDispatcher`).
//
// Order: fixed priorities below 0 (lower first), then scene-graph listeners from the top-most
// drawn node down (a node's children with z < 0 are drawn before it, the others after, in child
// order), then fixed priorities above 0 (lower first); equal places keep registration order.
// A scene-graph listener fires only while its node is running, i.e. part of the running scene.
// A listener may stop the event; later listeners do not see it.
//
// Dispatching is re-entrant. Each dispatch walks the listeners registered when it began:
// listeners added during it are not called in it, listeners removed during it are not called.
// A walk reads the kept order in place and retains its own copy of it only when the order is about to
// change under it (a listener of the id added, removed or re-ordered during the dispatch).
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // A listener that is already registered, or lacks its callbacks, is refused with a log line.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to the scene graph and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener with fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    // The scene-graph listeners of the node (and of its subtree when `recursive`).
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void setPriority(EventListener* listener, int fixedPriority);
    bool hasEventListener(const std::string& listenerID) const;

    // A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Removes the node's scene-graph listeners from every dispatcher (a node being cleaned up or
    // destroyed).
    static void removeListenersOfNodeEverywhere(Node* node);

private:
    // One listener of a dispatch walk's own copy, with the registration it had when the walk began.
    struct Visit {
        RefPtr<EventListener> listener;
        std::uint64_t registration;
    };
    // The listeners of one id: in registration order, and in the order of dispatch as last worked out
    // (valid while neither the id's listeners nor the running scene's graph have changed since).
    struct Listeners {
        std::vector<EventListener*> registered;
        // Of them, scene-graph listeners.
        int graphed = 0;
        // Bumped by a change of the id's listeners that the kept order cannot take in place: a
        // scene-graph registration or a change of priority.
        std::uint64_t changes = 0;
        std::vector<EventListener*> ordered;
        std::uint64_t orderedAtChange = 0;
        std::uint64_t orderedAtGraph = 0;
        const Node* orderedInScene = nullptr;
        bool orderValid = false;
        // Walks reading `ordered` in place.
        int walkers = 0;
    };
    // The walk of one dispatch: the listeners of the id in the order of dispatch, read in place from the
    // entry until that order changes, then from the walk's own retained copy. Nested dispatches take the
    // next depth, so nothing is allocated once the buffers have grown.
    struct Walk {
        Listeners* inPlace = nullptr;
        std::vector<Visit>* copy = nullptr;
    };
    size_t beginWalk(Listeners* entry);
    void endWalk();
    // The walk's i-th listener, or null past its end; null too for one removed or added again since the
    // walk began.
    EventListener* visit(size_t depth, size_t i, bool& gone) const;
    // Gives the walks reading the entry's order in place their own copies (before the order changes).
    void keepWalksOf(Listeners& entry);
    const std::vector<EventListener*>& orderedListeners(Listeners& entry);
    void addListener(EventListener* listener);
    void unregister(EventListener* listener);
    static bool isLive(const EventListener* listener);
    // The entries in name order (removals by kind release their listeners in that order).
    std::vector<Listeners*> entriesByName();
    void dispatchToListeners(Listeners* entry, Event* event);
    void dispatchTouchEvent(EventTouch* event);

    std::unordered_map<std::string, Listeners> listeners_;
    std::unordered_map<const Node*, std::vector<EventListener*>> nodeListeners_;
    // One walk per nesting depth, and one copy buffer each; each stays where it is while deeper ones are
    // added.
    std::vector<Walk> walks_;
    std::vector<std::unique_ptr<std::vector<Visit>>> copies_;
    size_t walkDepth_ = 0;
    // The touch listeners' entry once there is one (entries stay for the dispatcher's life).
    Listeners* touchListeners_ = nullptr;
    // The names of the custom events being sent, one per nesting depth, each keeping its room.
    std::vector<std::unique_ptr<std::string>> names_;
    size_t nameDepth_ = 0;
    // Scratch of the scene-graph ordering: the listeners, their draw keys (flattened), their order.
    std::vector<EventListener*> graph_;
    std::vector<int> keys_;
    std::vector<size_t> keyStarts_;
    std::vector<size_t> order_;
    bool enabled_ = true;
};

}  // namespace engine
