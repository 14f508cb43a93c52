#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class EventDispatcher;
class Node;
class Touch;

// A callback registered with an event dispatcher, either with a fixed priority or with the
// scene-graph priority of a node. A listener is registered with at most one dispatcher at a time;
// the dispatcher holds a reference on it. A disabled listener receives nothing.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    // Whether the listener has what it needs to be registered (a touch listener needs began).
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Type getType() const { return type_; }
    // Custom listeners are keyed by event name; the other kinds by a fixed key of their kind.
    const std::string& getListenerID() const { return listenerID_; }
    bool isRegistered() const { return dispatcher_ != nullptr; }
    // The node of a scene-graph listener, else null.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    EventListener(Type type, std::string listenerID) : type_(type), listenerID_(std::move(listenerID)) {}

    // Calls the kind's callbacks for a non-touch event.
    virtual void onEvent(Event* event) {}

private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerID_;
    bool enabled_ = true;
    EventDispatcher* dispatcher_ = nullptr;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t registration_ = 0;
    std::vector<int> claimedTouches_;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);
    bool checkAvailable() const override { return static_cast<bool>(callback_); }
    EventListenerCustom* clone() const override;

protected:
    void onEvent(Event* event) override;

private:
    EventListenerCustom(const std::string& eventName, const std::function<void(EventCustom*)>& callback);
    std::function<void(EventCustom*)> callback_;
};

// Touches one at a time. `onTouchBegan` answers whether the listener claims the touch; only a
// claimed touch is then reported to it (moved, ended, cancelled). A swallowing listener that
// claims a touch hides it from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerTouchOneByOne* create();
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne();
    bool swallowTouches_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerKeyboard* create();
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() const override;

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

protected:
    void onEvent(Event* event) override;

private:
    EventListenerKeyboard();
};

}  // namespace engine
