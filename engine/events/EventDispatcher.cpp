#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Every live dispatcher, so that a node going away can drop its listeners from all of them.
std::vector<EventDispatcher*>& allDispatchers() {
    static std::vector<EventDispatcher*> dispatchers;
    return dispatchers;
}

std::uint64_t nextRegistration() {
    static std::uint64_t counter = 0;
    return ++counter;
}

void visitInDrawOrder(const Node* node, std::unordered_map<const Node*, size_t>& order, size_t& next) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visitInDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i)
        visitInDrawOrder(children[i], order, next);
}

// Draw position of every node of the running scene, recomputed when the graph changed.
const std::unordered_map<const Node*, size_t>& drawOrder() {
    static std::unordered_map<const Node*, size_t> order;
    static std::uint64_t version = 0;
    static const Node* scene = nullptr;
    static bool valid = false;
    const Node* running = Director::getInstance()->getRunningScene();
    if (valid && version == Node::getGraphVersion() && scene == running) return order;
    order.clear();
    size_t next = 0;
    if (running) visitInDrawOrder(running, order, next);
    version = Node::getGraphVersion();
    scene = running;
    valid = true;
    return order;
}

// One listener of a dispatch walk, with the registration it had when the walk began.
struct Visit {
    RefPtr<EventListener> listener;
    std::uint64_t registration;
};

}  // namespace

EventDispatcher::EventDispatcher() {
    allDispatchers().push_back(this);
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    std::erase(allDispatchers(), this);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    if (!listener || listener->dispatcher_) {
        log("EventDispatcher: listener is null or already registered");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners; refused");
        return;
    }
    if (!listener || listener->dispatcher_) {
        log("EventDispatcher: listener is null or already registered");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addListener(EventListener* listener) {
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener '%s' lacks its callbacks; refused", listener->getListenerID().c_str());
        listener->node_ = nullptr;
        return;
    }
    listener->retain();
    listener->dispatcher_ = this;
    listener->registration_ = nextRegistration();
    listeners_[listener->getListenerID()].push_back(listener);
    if (listener->node_) nodeListeners_[listener->node_].push_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    auto it = listeners_.find(listener->getListenerID());
    if (it != listeners_.end()) {
        std::erase(it->second, listener);
        if (it->second.empty()) listeners_.erase(it);
    }
    if (listener->node_) {
        auto nodeIt = nodeListeners_.find(listener->node_);
        if (nodeIt != nodeListeners_.end()) {
            std::erase(nodeIt->second, listener);
            if (nodeIt->second.empty()) nodeListeners_.erase(nodeIt);
        }
    }
    listener->dispatcher_ = nullptr;
    listener->node_ = nullptr;
    listener->claimedTouches_.clear();
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->dispatcher_ == this) unregister(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<EventListener*> doomed;
    for (const auto& [id, list] : listeners_) {
        for (EventListener* listener : list) {
            if (listener->getType() == type) doomed.push_back(listener);
        }
    }
    for (EventListener* listener : doomed)
        removeEventListener(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto it = nodeListeners_.find(target);
    if (it != nodeListeners_.end()) {
        std::vector<EventListener*> doomed = it->second;
        for (EventListener* listener : doomed)
            removeEventListener(listener);
    }
    if (recursive) {
        for (const RefPtr<Node>& child :
             std::vector<RefPtr<Node>>(target->getChildren().begin(), target->getChildren().end())) {
            removeEventListenersForTarget(child.get(), true);
        }
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = listeners_.find(eventName);
    if (it == listeners_.end()) return;
    std::vector<EventListener*> doomed;
    for (EventListener* listener : it->second) {
        if (listener->getType() == EventListener::Type::CUSTOM) doomed.push_back(listener);
    }
    for (EventListener* listener : doomed)
        removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> doomed;
    for (const auto& [id, list] : listeners_)
        doomed.insert(doomed.end(), list.begin(), list.end());
    for (EventListener* listener : doomed)
        removeEventListener(listener);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || listener->dispatcher_ != this || listener->node_) return;
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners; refused");
        return;
    }
    listener->fixedPriority_ = fixedPriority;
}

bool EventDispatcher::hasEventListener(const std::string& listenerID) const {
    auto it = listeners_.find(listenerID);
    return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::removeListenersOfNodeEverywhere(Node* node) {
    // Releasing a listener may destroy other dispatchers; use a copy and check each is still alive.
    std::vector<EventDispatcher*> dispatchers = allDispatchers();
    for (EventDispatcher* dispatcher : dispatchers) {
        const auto& live = allDispatchers();
        if (std::find(live.begin(), live.end(), dispatcher) != live.end()) {
            dispatcher->removeEventListenersForTarget(node, false);
        }
    }
}

bool EventDispatcher::isLive(const EventListener* listener) {
    return listener->enabled_ && (!listener->node_ || listener->node_->isRunning());
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(const std::string& listenerID) const {
    auto it = listeners_.find(listenerID);
    if (it == listeners_.end()) return {};
    std::vector<EventListener*> below, graph, above;
    for (EventListener* listener : it->second) {
        if (listener->node_) {
            graph.push_back(listener);
        } else {
            (listener->fixedPriority_ < 0 ? below : above).push_back(listener);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    if (!graph.empty()) {
        const auto& order = drawOrder();
        auto place = [&](const EventListener* l) -> long long {
            auto found = order.find(l->node_);
            return found == order.end() ? -1 : static_cast<long long>(found->second);
        };
        std::stable_sort(graph.begin(), graph.end(),
                         [&](const EventListener* a, const EventListener* b) { return place(a) > place(b); });
    }
    std::vector<RefPtr<EventListener>> ordered;
    ordered.reserve(it->second.size());
    for (const auto* part : {&below, &graph, &above})
        ordered.insert(ordered.end(), part->begin(), part->end());
    return ordered;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    // A listener may release the object that owns this dispatcher.
    RefPtr<EventDispatcher> keep(this);
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    }
    const std::string& id = event->getType() == Event::Type::CUSTOM
                                ? static_cast<EventCustom*>(event)->getEventName()
                                : EventListenerKeyboard::LISTENER_ID;
    std::vector<Visit> walk;
    for (RefPtr<EventListener>& listener : orderedListeners(id)) {
        std::uint64_t registration = listener->registration_;
        walk.push_back({std::move(listener), registration});
    }
    for (const Visit& visit : walk) {
        EventListener* listener = visit.listener.get();
        if (listener->dispatcher_ != this || listener->registration_ != visit.registration) continue;
        if (!isLive(listener)) continue;
        event->setCurrentTarget(listener->node_);
        listener->onEvent(event);
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    std::vector<Visit> walk;
    for (RefPtr<EventListener>& listener : orderedListeners(EventListenerTouchOneByOne::LISTENER_ID)) {
        std::uint64_t registration = listener->registration_;
        walk.push_back({std::move(listener), registration});
    }
    const EventTouch::EventCode code = event->getEventCode();
    for (Touch* touch : event->getTouches()) {
        for (const Visit& visit : walk) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(visit.listener.get());
            if (listener->dispatcher_ != this || listener->registration_ != visit.registration) continue;
            auto& claims = listener->claimedTouches_;
            auto claim = std::find(claims.begin(), claims.end(), touch->getID());
            bool claimed = claim != claims.end();
            bool live = isLive(listener);
            if (code == EventTouch::EventCode::BEGAN) {
                if (!live) continue;
                event->setCurrentTarget(listener->node_);
                claimed = listener->onTouchBegan(touch, event);
                if (claimed && listener->dispatcher_ == this) {
                    auto& nowClaims = listener->claimedTouches_;
                    if (std::find(nowClaims.begin(), nowClaims.end(), touch->getID()) == nowClaims.end()) {
                        nowClaims.push_back(touch->getID());
                    }
                }
            } else {
                if (!claimed) continue;
                if (code != EventTouch::EventCode::MOVED) claims.erase(claim);
                if (!live) continue;
                event->setCurrentTarget(listener->node_);
                const auto& callback = code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                                       : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                              : listener->onTouchCancelled;
                if (callback) callback(touch, event);
            }
            if (event->isStopped()) break;
            if (claimed && live && listener->isSwallowTouches()) break;
        }
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

}  // namespace engine
