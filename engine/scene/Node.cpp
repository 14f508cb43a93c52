/*
 * Implements the scene tree: ownership of children, drawing order, inherited opacity and colour,
 * cached transforms, and the running and paused states. A parent holds one reference on each
 * child, while parent_ is a plain back pointer cleared on detaching. children_ stays sorted by
 * z-order and then arrival, which lets lookups of a known child use binary search. Entering,
 * exiting and cleanup walk down the tree over retained snapshots because their callbacks may alter
 * it. Timers and actions live in the scheduler and action manager under the node's pointer, and
 * applyPauseState passes them the node's pause state.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

std::uint64_t Node::graphVersion_ = 0;
// Shared by all nodes and only ever incremented, so that arrivals are unique even when a child
// moves between parents.
std::uint64_t Node::arrivalCounter_ = 0;
// Orders transform changes against cached world matrices; a cache is good only if it is stamped
// later than each change on its chain.
std::uint64_t Node::transformClock_ = 0;

namespace {

// Scales with 255 as one, rounding down: 128 under 128 gives 16384 / 255 = 64, and 255 leaves the
// other factor unchanged.
std::uint8_t multiplyOpacity(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(a) * b / 255u);
}

Color3B multiplyColor(const Color3B& a, const Color3B& b) {
    return {multiplyOpacity(a.r, b.r), multiplyOpacity(a.g, b.g), multiplyOpacity(a.b, b.b)};
}

// The children vector changes under callbacks (a child's onEnter may add or remove siblings), so
// walks go over a retained copy. The copies live in buffers kept per nesting depth (walks nest down the
// tree), so a walk allocates nothing once the buffers have grown.
class Snapshot {
public:
    explicit Snapshot(const std::vector<Node*>& children) {
        if (buffers().size() <= depth()) buffers().push_back(std::make_unique<std::vector<RefPtr<Node>>>());
        // The buffers sit behind unique_ptr, so growing the outer list for a deeper walk leaves
        // this pointer valid.
        copy_ = buffers()[depth()++].get();
        // Assigning raw pointers to RefPtr elements retains each child for the length of the walk.
        copy_->assign(children.begin(), children.end());
    }
    ~Snapshot() {
        // Releasing a child may walk another tree; that walk takes a deeper buffer than this one.
        copy_->clear();
        --depth();
    }
    // A copy would lower the depth twice. snapshot can still return one by value, since the result
    // is built in place.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    std::vector<RefPtr<Node>>::const_iterator begin() const { return copy_->cbegin(); }
    std::vector<RefPtr<Node>>::const_iterator end() const { return copy_->cend(); }

private:
    static std::vector<std::unique_ptr<std::vector<RefPtr<Node>>>>& buffers() {
        // Never destroyed: nodes released while the process ends may still walk their children.
        thread_local auto* kept = new std::vector<std::unique_ptr<std::vector<RefPtr<Node>>>>();
        return *kept;
    }
    static std::size_t& depth() {
        thread_local std::size_t walking = 0;
        return walking;
    }

    std::vector<RefPtr<Node>>* copy_;
};

// Used directly in a range-for, where the temporary, and with it the hold on the children, lasts
// until the loop ends.
Snapshot snapshot(const std::vector<Node*>& children) {
    return Snapshot(children);
}

}  // namespace

Node* Node::create() {
    return createAndInit<Node>();
}

Node::Node() {
    Director* director = Director::getInstance();
    scheduler_ = director->getScheduler();
    actionManager_ = director->getActionManager();
    eventDispatcher_ = director->getEventDispatcher();
    // The node keeps its own references, as setScheduler and setActionManager may replace these
    // later; the destructor gives back whichever are current.
    scheduler_->retain();
    actionManager_->retain();
    eventDispatcher_->retain();
}

// Children are let go without onExit or cleanup. One that is held elsewhere survives as a root, so
// its parent pointer is cleared and its world transform marked as changed.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->markTransformChanged();
        child->release();
    }
    children_.clear();
    // The scheduler holds no reference on its targets, and listeners hold a raw node pointer.
    scheduler_->unscheduleAllForTarget(this);
    EventDispatcher::removeListenersOfNodeEverywhere(this);
    scheduler_->release();
    actionManager_->release();
    eventDispatcher_->release();
}

bool Node::init() {
    return true;
}

// --- Children ---

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZOrder_, child->name_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->name_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Checked before the tag is written, so a refused child keeps its old tag; the call below
    // checks again for its own callers.
    if (!canAdopt(child)) return;
    child->tag_ = tag;
    addChild(child, localZOrder, child->name_);
}

bool Node::canAdopt(const Node* child) const {
    if (!child) {
        log("Node::addChild: null child");
        return false;
    }
    if (child->parent_) {
        log("Node::addChild: child '%s' (tag %d) already has a parent", child->name_.c_str(), child->tag_);
        return false;
    }
    // Walks up from this node, so it catches both adding a node to itself and adding one of its
    // ancestors, either of which would make a cycle of parents and references.
    if (child->isAncestorOrSelf(this)) {
        log("Node::addChild: child '%s' (tag %d) would be its own ancestor", child->name_.c_str(),
            child->tag_);
        return false;
    }
    return true;
}

// The other overloads end here. The child is held, linked, sorted in, given its inherited opacity
// and colour, and counted for listeners before onEnter runs, so its callbacks meet a finished
// tree. On a parent that is not running the child waits for the parent's own onEnter.
void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!canAdopt(child)) return;
    child->name_ = name;
    child->retain();
    child->parent_ = this;
    child->markTransformChanged();
    insertChild(child, localZOrder);
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (child->listenersBelow_ != 0) addListenersBelow(child->listenersBelow_);
    markChildrenChanged(child);
    if (running_) child->onEnter();
}

// Lower z-order first, then earlier arrival. This is the one ordering of children_, shared by
// insertion and lookup.
inline bool Node::comesBefore(const Node* a, const Node* b) {
    return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                              : a->orderOfArrival_ < b->orderOfArrival_;
}

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    // Must be set before the search, which compares it. As the newest arrival, the child lands
    // behind its equals: z-order 0 added to children at 0, 0, 2 goes to index 2.
    child->orderOfArrival_ = ++arrivalCounter_;
    children_.insert(std::upper_bound(children_.begin(), children_.end(), child,
                                      [](const Node* a, const Node* b) { return comesBefore(a, b); }),
                     child);
}

// Relies on the child's z-order and arrival being those it was sorted by, so neither may change
// while it is in the list unless its place changes too. A node that is not a child here yields
// end().
std::vector<Node*>::iterator Node::findChild(const Node* child) {
    // No two children share an arrival, so the child's own place is the first not before it.
    auto it = std::lower_bound(children_.begin(), children_.end(), child,
                               [](const Node* a, const Node* b) { return comesBefore(a, b); });
    return it != children_.end() && *it == child ? it : children_.end();
}

bool Node::isAncestorOrSelf(const Node* node) const {
    for (const Node* n = node; n; n = n->parent_) {
        if (n == this) return true;
    }
    return false;
}

// Applies the change to this node and each ancestor, so listenersBelow_ covers a node's own
// listeners as well as its descendants'. Adding or detaching a subtree passes its whole count in
// one step.
void Node::addListenersBelow(int delta) {
    for (Node* node = this; node; node = node->parent_)
        node->listenersBelow_ += delta;
}

void Node::countGraphListener(int delta) {
    addListenersBelow(delta);
}

void Node::markChildrenChanged(const Node* child) const {
    // Moving a subtree without counted listeners leaves the graph version alone, and so does a
    // change in a tree that is not the running scene. The Director marks the graph itself when it
    // switches scenes.
    if (child->listenersBelow_ == 0) return;
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    if (root == static_cast<const Node*>(Director::getInstance()->getRunningScene())) markGraphChanged();
}

// Looks at direct children only; with a shared tag, the first in z-order and arrival wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Without this an empty name would find the first unnamed child.
    if (name.empty()) return nullptr;
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // Ignores null and nodes that belong to another parent, so detachChild can count on a real
    // child.
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// Runs the exit and cleanup callbacks while the child is still linked, so they can reach the
// parent. Only then does it unlink the child and drop the reference taken by addChild.
void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit and cleanup callbacks.
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The callbacks may already have detached it.
    auto it = findChild(child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->markTransformChanged();
    // Takes the subtree's listeners out of this chain only; the child keeps its own count for the
    // next parent.
    if (child->listenersBelow_ != 0) addListenersBelow(-child->listenersBelow_);
    markChildrenChanged(child);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByName: no child named '%s'", name.c_str());
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // A callback may remove siblings or add children. Those already gone are skipped by the parent
    // check, and those added during the walk are not in the snapshot and stay.
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) detachChild(child.get(), cleanup);
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    // The child moves behind the children at its new z-order: its new place is before the first child
    // drawn above that z-order (the list is in z-order, the child counted at its old one).
    const auto from = findChild(child);
    const auto above = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                        [](int z, const Node* other) { return z < other->localZOrder_; });
    // Moving up: with A0 B1 C1 D2, giving A z-order 1 finds D as the first above, shifts B and C
    // left and yields B C A D. The same z-order also takes this branch and puts the child behind
    // its equals.
    if (from < above) {
        std::move(from + 1, above, from);
        *(above - 1) = child;
    } else {
        // Moving down: giving D z-order 0 in A0 B1 C1 D2 finds B as the first above, shifts B and
        // C right and yields A D B C.
        std::move_backward(above, from, from + 1);
        *above = child;
    }
    // Updated after the move, because findChild above needs the old values to locate the child.
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++arrivalCounter_;
    markChildrenChanged(child);
}

void Node::setLocalZOrder(int localZOrder) {
    // A parented node has to go through its parent, which moves it within the sorted list; writing
    // the field alone would break findChild.
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

// --- Geometry ---

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformChanged();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor is a fraction of the size, so a new size moves the anchor in points and with it
    // the matrix.
    markTransformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformChanged();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformChanged();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformChanged();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformChanged();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformChanged();
}

// --- Opacity and colour ---

void Node::setOpacity(std::uint8_t opacity) {
    realOpacity_ = opacity;
    std::uint8_t parentOpacity =
        parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : std::uint8_t{255};
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = multiplyOpacity(realOpacity_, parentOpacity);
    // A node that does not cascade ends the walk, so its descendants' shown values do not depend
    // on it.
    if (!cascadeOpacity_) return;
    for (Node* child : children_)
        child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    // Switching off passes 255, which returns the children to their own opacity; switching on
    // passes this node's shown value.
    std::uint8_t passed = enabled ? displayedOpacity_ : std::uint8_t{255};
    for (Node* child : children_)
        child->updateDisplayedOpacity(passed);
}

// Colour follows the same scheme as opacity, channel by channel, with white as the neutral parent.
void Node::setColor(const Color3B& color) {
    realColor_ = color;
    Color3B parentColor = parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = multiplyColor(realColor_, parentColor);
    if (!cascadeColor_) return;
    for (Node* child : children_)
        child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    Color3B passed = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_)
        child->updateDisplayedColor(passed);
}

// --- Transforms ---

AffineTransform Node::getNodeToParentTransform() const {
    // Touches and conversions ask for the same still nodes' transforms again and again.
    if (!toParentStale_) return toParent_;
    Vec2 anchor = getAnchorPointInPoints();
    // When the anchor is ignored, the position names the unscaled, unrotated content's bottom-left
    // corner, so the anchor sits that much further in; scale and rotation still turn about the
    // anchor.
    Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    AffineTransform t;
    // Skips the trigonometry for unrotated nodes.
    if (rotation_ == 0.0f) {
        t.a = scaleX_;
        t.b = 0.0f;
        t.c = 0.0f;
        t.d = scaleY_;
    } else {
        // Clockwise in a y-up space.
        double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        auto cosine = static_cast<float>(std::cos(radians));
        auto sine = static_cast<float>(std::sin(radians));
        t.a = cosine * scaleX_;
        // At 90 degrees and scale 1, a is 0 and b is -1, so the node's x axis points down in the
        // parent.
        t.b = -sine * scaleX_;
        t.c = sine * scaleY_;
        t.d = cosine * scaleY_;
    }
    // Chosen so that the anchor maps exactly onto origin: size 100x50, a middle anchor, scale 2
    // and position (200, 100) give tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    toParent_ = t;
    toParentStale_ = false;
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    // A touch asks for the same still widgets' transforms again; checking the chain is cheaper than the
    // products.
    if (toWorldAt_ != 0) {
        const Node* node = this;
        // Stops at the first node changed at or after the cached stamp. Running off the top of the
        // tree means that nothing on the chain has changed.
        while (node && node->changedAt_ < toWorldAt_)
            node = node->parent_;
        if (!node) return toWorld_;
    }
    // Starts with this node's matrix and wraps it in one ancestor after another, so a point passes
    // through the nearest parent first and the root last.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform().concat(t);
    toWorld_ = t;
    // Incremented before use, so a real stamp is at least 1 and 0 can mean never computed.
    toWorldAt_ = ++transformClock_;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// The AR forms measure from the anchor instead of the bottom-left corner: in a 100x50 node with a
// middle anchor, node point (50, 25) becomes (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

// The node's own content rectangle in its parent's space; children that reach beyond it are not
// counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

// --- Life cycle ---

// Most nodes a move adds or removes are leaves: they take no snapshot.
void Node::onEnter() {
    // Set before the walk, so a child added by a callback is entered by addChild itself. The
    // running_ test below then keeps a child from being entered twice.
    running_ = true;
    if (!children_.empty()) {
        for (const RefPtr<Node>& child : snapshot(children_)) {
            if (child->parent_ == this && !child->running_) child->onEnter();
        }
    }
    // Comes after the children have entered, and applies to this node's own timers and actions;
    // each child does the same for itself.
    applyPauseState();
}

void Node::onExit() {
    // Cleared first, so a child added during the exit callbacks is not entered.
    running_ = false;
    applyPauseState();
    if (children_.empty()) return;
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Listeners survive cleanup (they are inactive while the node is not running and go with the node):
// a popup removed and shown again keeps its back-key and touch listeners.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (children_.empty()) return;
    // Unlike the enter and exit walks, this has no parent check: a child detached by a sibling's
    // callback is still cleaned up.
    for (const RefPtr<Node>& child : snapshot(children_))
        child->cleanup();
}

// --- Actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action");
        return nullptr;
    }
    // The current pause state goes along with the action; later changes reach it through
    // applyPauseState.
    actionManager_->addAction(action, this, isEffectivelyPaused());
    return action;
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager_->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

void Node::setActionManager(ActionManager* actionManager) {
    if (!actionManager || actionManager == actionManager_) return;
    // Actions are not carried over to the new manager: those of this node are removed from the old
    // one while it is still held.
    actionManager_->removeAllActionsFromTarget(this);
    actionManager->retain();
    actionManager_->release();
    actionManager_ = actionManager;
}

// --- Scheduling ---

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler_->scheduleUpdate(this, priority, isEffectivelyPaused());
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    scheduler_->schedule(callback, this, interval, repeat, delay, isEffectivelyPaused(), key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // A repeat count of 0 with no interval leaves the delay as the only wait.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler_->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_->isScheduled(key, this);
}

void Node::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == scheduler_) return;
    // Drops this node's scheduled update and its keyed timers; they have to be scheduled again on
    // the new scheduler.
    scheduler_->unscheduleAllForTarget(this);
    scheduler->retain();
    scheduler_->release();
    scheduler_ = scheduler;
}

// Does nothing by default; a subclass overrides it and calls scheduleUpdate to be stepped.
void Node::update(float dt) {}

// Affects this node only; children keep their own pause state.
void Node::pause() {
    paused_ = true;
    applyPauseState();
}

void Node::resume() {
    paused_ = false;
    applyPauseState();
}

// Brings the scheduler and the action manager into line with the node's state. It has to be called
// after each change of running_ or paused_, as neither of them is told otherwise.
void Node::applyPauseState() {
    if (isEffectivelyPaused()) {
        scheduler_->pauseTarget(this);
        actionManager_->pauseTarget(this);
    } else {
        scheduler_->resumeTarget(this);
        actionManager_->resumeTarget(this);
    }
}

}  // namespace engine
