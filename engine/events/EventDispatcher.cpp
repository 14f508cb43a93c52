/*
 * Registers listeners by id and delivers events to them in priority order. Each id has an entry
 * with its listeners in registration order and a cached call order, rebuilt when the entry or, for
 * scene-graph listeners, the scene graph has changed. A dispatch opens a walk over that order, and
 * callbacks may add or remove listeners or dispatch again meanwhile. To allow this, code that
 * alters a cached order first calls keepWalksOf, which gives running walks their own copy. The
 * dispatcher holds a reference to every registered listener until unregister gives it up.
 */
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
    // Made on first use, so a dispatcher constructed during static initialisation already finds
    // the list.
    static std::vector<EventDispatcher*> dispatchers;
    return dispatchers;
}

std::uint64_t nextRegistration() {
    // Numbers are not reused, so a listener removed and added again can be told from its earlier
    // registration.
    static std::uint64_t counter = 0;
    return ++counter;
}

// A stable sort that needs no buffer (std::stable_sort takes one from the heap): the lists are short.
template <typename It, typename Less>
void insertionSort(It first, It last, Less less) {
    // An element moves only past strictly greater ones, which keeps equals in their old order. The
    // cost grows with the square of the length.
    for (It i = first; i != last; ++i) {
        for (It j = i; j != first && less(*j, *(j - 1)); --j)
            std::iter_swap(j, j - 1);
    }
}

// How many of the node's children are drawn before it (those with z < 0, which come first).
int drawnBefore(const Node* node) {
    const auto& children = node->getChildren();
    // Counting stops at the first child with z of 0 or more, so this needs the children sorted by
    // z.
    int count = 0;
    while (count < static_cast<int>(children.size()) &&
           children[static_cast<size_t>(count)]->getLocalZOrder() < 0)
        ++count;
    return count;
}

// Appends the node's draw key, read from the node up: its own place among its children, then its place
// under each ancestor. Reversed, keys compare as the draw order: a node's children with z < 0 come
// before it, the rest after it, in child order. Answers false when the node is not in `scene`.
bool appendDrawKey(const Node* node, const Node* scene, std::vector<int>& keys) {
    keys.push_back(drawnBefore(node));
    for (const Node* parent = node->getParent(); parent; node = parent, parent = parent->getParent()) {
        const auto& siblings = parent->getChildren();
        const auto index =
            static_cast<int>(std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
        // The extra 1 leaves a place for the parent itself. In a scene with children A (z -1) and
        // B (z 0), the scene's key is [1], A's is [0, 0] and B's, after reversal, is [2, 0], which
        // sorts as A, scene, B.
        keys.push_back(node->getLocalZOrder() < 0 ? index : index + 1);
    }
    // The loop ends at the topmost ancestor, so this holds only if that one is the scene. The keys
    // were appended either way, and the caller must trim them on false.
    return node == scene;
}

}  // namespace

EventDispatcher::EventDispatcher() {
    allDispatchers().push_back(this);
}

EventDispatcher::~EventDispatcher() {
    // Detaches each listener while the dispatcher is still whole, so that none keeps a pointer to
    // it and the nodes' listener counts are lowered.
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
    // addListener may have refused the listener, leaving dispatcher_ unset. Counting only after
    // success keeps this in balance with the -1 in unregister.
    if (listener->dispatcher_ == this) node->countGraphListener(1);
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
    // Priority 1 places the listener after those attached to nodes and among the first of the
    // positive ones.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addListener(EventListener* listener) {
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener '%s' lacks its callbacks; refused", listener->getListenerID().c_str());
        listener->node_ = nullptr;
        return;
    }
    // This reference belongs to the dispatcher and is given back at the end of unregister.
    listener->retain();
    listener->dispatcher_ = this;
    listener->registration_ = nextRegistration();
    Listeners& entry = listeners_[listener->getListenerID()];
    entry.registered.push_back(listener);
    if (listener->node_) ++entry.graphed;
    // A node listener's place depends on the graph, and a stale order is no base for an insertion,
    // so both only mark the entry for rebuilding. Running walks go on with the old order until the
    // rebuild copies it for them.
    if (listener->node_ || !entry.orderValid || entry.orderedAtChange != entry.changes) {
        ++entry.changes;
    } else {
        keepWalksOf(entry);
        // A fixed priority goes into the kept order, after the listeners of its side that come before
        // or with it (a later registration comes after equal places).
        const int priority = listener->fixedPriority_;
        // With an order of -2, node, 1, 3, a new 1 stops at the 3 and goes in before it, while a
        // new -1 stops at the node.
        auto place =
            std::find_if(entry.ordered.begin(), entry.ordered.end(), [&](const EventListener* other) {
                if (priority < 0) return other->node_ != nullptr || other->fixedPriority_ > priority;
                return other->node_ == nullptr && other->fixedPriority_ > priority;
            });
        entry.ordered.insert(place, listener);
    }
    if (listener->node_) nodeListeners_[listener->node_].push_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    auto it = listeners_.find(listener->getListenerID());
    if (it != listeners_.end()) {
        Listeners& entry = it->second;
        // Must come before the erasures: they shift the indexes a running walk counts by, and the
        // copy also holds a reference, so a listener can remove itself from within its own
        // callback.
        keepWalksOf(entry);
        std::erase(entry.registered, listener);
        if (listener->node_) --entry.graphed;
        // The entry stays, with its buffers, for the next listener of the id; the order without the
        // listener is still the order.
        std::erase(entry.ordered, listener);
    }
    if (listener->node_) {
        listener->node_->countGraphListener(-1);
        auto nodeIt = nodeListeners_.find(listener->node_);
        if (nodeIt != nodeListeners_.end()) {
            std::erase(nodeIt->second, listener);
            if (nodeIt->second.empty()) nodeListeners_.erase(nodeIt);
        }
    }
    listener->dispatcher_ = nullptr;
    listener->node_ = nullptr;
    // A later registration of the same listener must not inherit touches claimed under this one.
    listener->claimedTouches_.clear();
    // Comes last, because it may destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->dispatcher_ == this) unregister(listener);
}

// Sorted by id, so that bulk removal goes in the same order however the map happens to iterate.
// Pointers to the ids save copying the strings.
std::vector<EventDispatcher::Listeners*> EventDispatcher::entriesByName() {
    std::vector<std::pair<const std::string*, Listeners*>> named;
    named.reserve(listeners_.size());
    for (auto& [id, entry] : listeners_)
        named.emplace_back(&id, &entry);
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    std::vector<Listeners*> entries;
    entries.reserve(named.size());
    for (const auto& [id, entry] : named)
        entries.push_back(entry);
    return entries;
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // Collected first, because unregister erases from the very lists being searched.
    std::vector<EventListener*> doomed;
    for (const Listeners* entry : entriesByName()) {
        for (EventListener* listener : entry->registered) {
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
        // A copy is needed: each removal shrinks the original, and the last one erases the map
        // entry holding it.
        std::vector<EventListener*> doomed = it->second;
        for (EventListener* listener : doomed)
            removeEventListener(listener);
    }
    if (recursive) {
        // The copied references keep the children alive and the loop valid if releasing a listener
        // changes the tree.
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
    for (EventListener* listener : it->second.registered) {
        // Event names share one map with the built-in listener ids, so the type check keeps a name
        // equal to such an id from removing keyboard or touch listeners.
        if (listener->getType() == EventListener::Type::CUSTOM) doomed.push_back(listener);
    }
    for (EventListener* listener : doomed)
        removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> doomed;
    for (const Listeners* entry : entriesByName())
        doomed.insert(doomed.end(), entry->registered.begin(), entry->registered.end());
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
    auto it = listeners_.find(listener->getListenerID());
    // Only marks the order as stale. The next dispatch sorts again, while a walk in progress
    // finishes in the order it began with.
    if (it != listeners_.end()) ++it->second.changes;
}

bool EventDispatcher::hasEventListener(const std::string& listenerID) const {
    auto it = listeners_.find(listenerID);
    return it != listeners_.end() && !it->second.registered.empty();
}

void EventDispatcher::removeListenersOfNodeEverywhere(Node* node) {
    // Most nodes have no listener anywhere.
    const auto& all = allDispatchers();
    if (std::none_of(all.begin(), all.end(), [node](const EventDispatcher* dispatcher) {
            return dispatcher->nodeListeners_.contains(node);
        }))
        return;
    // Releasing a listener may destroy other dispatchers; use a copy and check each is still alive.
    std::vector<EventDispatcher*> dispatchers = allDispatchers();
    for (EventDispatcher* dispatcher : dispatchers) {
        const auto& live = allDispatchers();
        if (std::find(live.begin(), live.end(), dispatcher) != live.end()) {
            dispatcher->removeEventListenersForTarget(node, false);
        }
    }
}

// Asked at the moment of each visit, so a listener disabled by an earlier one in the same dispatch
// is already skipped.
inline bool EventDispatcher::isLive(const EventListener* listener) {
    return listener->enabled_ && (!listener->node_ || listener->node_->isRunning());
}

// The order is negative fixed priorities ascending, then node listeners from the top-most drawn
// down, then positive priorities ascending: -5, -1, nodes, 1, 10. Listeners of equal standing keep
// their registration order.
const std::vector<EventListener*>& EventDispatcher::orderedListeners(Listeners& entry) {
    const Node* scene = Director::getInstance()->getRunningScene();
    const bool graphed = entry.graphed > 0;
    // The scene-graph order holds until the running scene's graph changes; changes elsewhere do not count.
    if (entry.orderValid && entry.orderedAtChange == entry.changes &&
        (!graphed || (entry.orderedAtGraph == Node::getGraphVersion() && entry.orderedInScene == scene))) {
        return entry.ordered;
    }
    keepWalksOf(entry);
    std::vector<EventListener*>& ordered = entry.ordered;
    ordered.clear();
    for (EventListener* listener : entry.registered) {
        if (!listener->node_ && listener->fixedPriority_ < 0) ordered.push_back(listener);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    insertionSort(ordered.begin(), ordered.end(), byPriority);

    if (graphed) {
        // Each listener's draw key, root first; listeners whose node is not in the running scene go last.
        keys_.clear();
        keyStarts_.clear();
        order_.clear();
        graph_.clear();
        for (EventListener* listener : entry.registered) {
            if (!listener->node_) continue;
            const size_t start = keys_.size();
            const bool inScene = scene && appendDrawKey(listener->node_, scene, keys_);
            // Trimming leaves an empty key, which the comparison below takes as the mark of a node
            // outside the scene.
            if (!inScene) keys_.resize(start);
            std::reverse(keys_.begin() + static_cast<std::ptrdiff_t>(start), keys_.end());
            keyStarts_.push_back(start);
            order_.push_back(order_.size());
            graph_.push_back(listener);
        }
        // A closing entry, so that key i always runs from start i to start i + 1, the last one
        // included.
        keyStarts_.push_back(keys_.size());
        auto key = [&](size_t i) {
            return std::pair(keys_.begin() + static_cast<std::ptrdiff_t>(keyStarts_[i]),
                             keys_.begin() + static_cast<std::ptrdiff_t>(keyStarts_[i + 1]));
        };
        // Top-most drawn first.
        insertionSort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
            auto [aFirst, aLast] = key(a);
            auto [bFirst, bLast] = key(b);
            // A listener with a key goes before one without, and two without are equal.
            if (aFirst == aLast || bFirst == bLast) return aFirst != aLast && bFirst == bLast;
            // The arguments are swapped to put the greater key first: [2, 0], then [1], then [0,
            // 0]. Listeners on one node have equal keys and stay in registration order.
            return std::lexicographical_compare(bFirst, bLast, aFirst, aLast);
        });
        for (size_t i : order_)
            ordered.push_back(graph_[i]);
    }

    const size_t above = ordered.size();
    for (EventListener* listener : entry.registered) {
        if (!listener->node_ && listener->fixedPriority_ > 0) ordered.push_back(listener);
    }
    // Sorts only the positive tail; starting at the front would mix it with the node listeners,
    // whose priority is 0.
    insertionSort(ordered.begin() + static_cast<std::ptrdiff_t>(above), ordered.end(), byPriority);
    entry.orderValid = true;
    entry.orderedAtChange = entry.changes;
    entry.orderedAtGraph = Node::getGraphVersion();
    entry.orderedInScene = scene;
    return ordered;
}

// Nested dispatches each take their own slot, and slots are reused later. The copies sit behind
// pointers, so those a walk refers to stay put when a deeper dispatch grows the vectors.
size_t EventDispatcher::beginWalk(Listeners* entry) {
    if (walks_.size() <= walkDepth_) {
        walks_.emplace_back();
        copies_.push_back(std::make_unique<std::vector<Visit>>());
    }
    const size_t depth = walkDepth_++;
    walks_[depth] = Walk{};
    if (entry) {
        // Ordering comes before this walk is marked as in place. The other way round, a rebuild
        // would hand it a copy of the outdated order.
        orderedListeners(*entry);
        walks_[depth].inPlace = entry;
        ++entry->walkers;
    }
    return depth;
}

void EventDispatcher::keepWalksOf(Listeners& entry) {
    if (entry.walkers == 0) return;
    // The order is still the one each of these walks began with: every change comes through here first.
    for (size_t depth = 0; depth < walkDepth_; ++depth) {
        if (walks_[depth].inPlace != &entry) continue;
        std::vector<Visit>& copy = *copies_[depth];
        copy.clear();
        for (EventListener* listener : entry.ordered)
            copy.push_back({RefPtr<EventListener>(listener), listener->registration_});
        // The copy has the same positions as the order, so the walk carries on at its current
        // index. It no longer counts as a walker of the entry.
        walks_[depth] = Walk{nullptr, &copy};
        --entry.walkers;
    }
}

// Null ends the walk, while gone tells the caller to skip a position. In place nothing can be
// gone, since a removal would have switched the walk to a copy. In a copy, the registration number
// also catches a listener that was removed and added again.
inline EventListener* EventDispatcher::visit(size_t depth, size_t i, bool& gone) const {
    const Walk& walk = walks_[depth];
    if (walk.inPlace) {
        const std::vector<EventListener*>& ordered = walk.inPlace->ordered;
        gone = false;
        return i < ordered.size() ? ordered[i] : nullptr;
    }
    if (!walk.copy || i >= walk.copy->size()) return nullptr;
    const Visit& kept = (*walk.copy)[i];
    EventListener* listener = kept.listener.get();
    gone = listener->dispatcher_ != this || listener->registration_ != kept.registration;
    return listener;
}

void EventDispatcher::endWalk() {
    const size_t depth = walkDepth_ - 1;
    std::vector<Visit>* copy = walks_[depth].copy;
    if (Listeners* entry = walks_[depth].inPlace) --entry->walkers;
    walks_[depth] = Walk{};
    // Releasing a listener may dispatch again; that dispatch takes a deeper walk than this one.
    if (copy) {
        for (Visit& kept : *copy)
            kept.listener = nullptr;
        copy->clear();
    }
    --walkDepth_;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    if (!enabled_) return;
    // A name nobody listens to costs one look-up.
    auto it = listeners_.find(eventName);
    if (it == listeners_.end() || it->second.registered.empty()) return;
    // Declared first and so destroyed last: the clean-up of the name depth and of the walk still
    // writes to this dispatcher's members.
    RefPtr<EventDispatcher> keep(this);
    // The name is copied (a listener may end what holds it), into room kept from earlier events.
    if (names_.size() <= nameDepth_) names_.push_back(std::make_unique<std::string>());
    // The string sits behind a pointer, so this reference survives a nested event that makes
    // names_ grow.
    std::string& name = *names_[nameDepth_];
    name = eventName;
    struct Depth {
        size_t& depth;
        ~Depth() { --depth; }
    } depth{++nameDepth_};
    EventCustom event(EventCustom::KeptName{}, name);
    event.setUserData(userData);
    dispatchToListeners(&it->second, &event);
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
    auto it = listeners_.find(id);
    // An unknown id still opens a walk, but over nothing, so the loop ends at once.
    dispatchToListeners(it == listeners_.end() ? nullptr : &it->second, event);
}

void EventDispatcher::dispatchToListeners(Listeners* entry, Event* event) {
    struct Scope {
        EventDispatcher* self;
        ~Scope() { self->endWalk(); }
    } scope{this};
    const size_t depth = beginWalk(entry);
    bool gone = false;
    for (size_t i = 0; EventListener* listener = visit(depth, i, gone); ++i) {
        if (gone || !isLive(listener)) continue;
        event->setCurrentTarget(listener->node_);
        listener->onEvent(event);
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    if (!touchListeners_) {
        auto it = listeners_.find(EventListenerTouchOneByOne::LISTENER_ID);
        // The cached pointer relies on entries staying in the map once made; unregister empties
        // them but leaves them there.
        if (it != listeners_.end()) touchListeners_ = &it->second;
    }
    struct Scope {
        EventDispatcher* self;
        ~Scope() { self->endWalk(); }
    } scope{this};
    const size_t depth = beginWalk(touchListeners_);
    const EventTouch::EventCode code = event->getEventCode();
    // All touches share one walk, restarted at index 0 for each. A listener added while the first
    // touch is handled is therefore not called for the second.
    for (Touch* touch : event->getTouches()) {
        bool gone = false;
        for (size_t i = 0; EventListener* visited = visit(depth, i, gone); ++i) {
            if (gone) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(visited);
            auto& claims = listener->claimedTouches_;
            auto claim = std::find(claims.begin(), claims.end(), touch->getID());
            bool claimed = claim != claims.end();
            bool live = isLive(listener);
            if (code == EventTouch::EventCode::BEGAN) {
                if (!live) continue;
                event->setCurrentTarget(listener->node_);
                claimed = listener->onTouchBegan(touch, event);
                // The callback may have removed the listener, which must then get no claim. The
                // claims are searched afresh because the callback may also have changed them,
                // making the earlier iterator invalid.
                if (claimed && listener->dispatcher_ == this) {
                    auto& nowClaims = listener->claimedTouches_;
                    if (std::find(nowClaims.begin(), nowClaims.end(), touch->getID()) == nowClaims.end()) {
                        nowClaims.push_back(touch->getID());
                    }
                }
            } else {
                if (!claimed) continue;
                // Dropped before the liveness check, so that a listener whose node is paused does
                // not keep the id and mistake a later touch with the same id for its own.
                if (code != EventTouch::EventCode::MOVED) claims.erase(claim);
                if (!live) continue;
                event->setCurrentTarget(listener->node_);
                const auto& callback = code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                                       : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                              : listener->onTouchCancelled;
                if (callback) callback(touch, event);
            }
            if (event->isStopped()) break;
            // Swallowing ends the round for this touch alone, and the next touch starts again from
            // the first listener. Stopping the event ends it for all remaining touches.
            if (claimed && live && listener->isSwallowTouches()) break;
        }
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

}  // namespace engine
