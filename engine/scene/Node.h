#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Scheduler;
class Touch;
namespace ui {
class Widget;
}

// A node of the scene graph. Nothing is drawn: a node keeps its state (transform, visibility,
// opacity, colour, content size, z-order, tag, name) so that the game can be run and inspected
// headless.
//
// Children are kept sorted by local z-order, then by order of arrival (a re-order counts as a new
// arrival). A parent holds one reference on each child. Removal with cleanup stops the child's
// actions and scheduled callbacks and removes its event listeners, down the whole subtree.
//
// A node is running while it is part of the running scene (between onEnter and onExit). Its
// actions and scheduled callbacks advance only while it is running and not paused; `pause` lasts
// until `resume`, also across leaving and re-entering the scene. Event listeners are not affected
// by `pause`.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();

    Node();
    ~Node() override;

    // Called by `create`; subclasses extend it and answer false on failure.
    virtual bool init();

    // --- Children ---
    // A child that already has a parent, or that is this node or one of its ancestors, is refused
    // with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    // Direct children only; the first match in child order.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }
    template <typename T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // Room for `count` children without growing (a node whose children come and go in play).
    void reserveChildren(size_t count) { children_.reserve(count); }
    Node* getParent() const { return parent_; }

    // Removal; `cleanup` defaults to true (stop actions, callbacks and listeners of the subtree).
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Moves the child to its new z-order place, behind the children already at that z-order.
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }

    // --- Identity ---
    virtual void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    virtual void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- Geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Anchor as a fraction of the content size; values outside 0..1 are allowed.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // When set, the position names the bottom-left corner of the node instead of its anchor
    // (scenes and layers work this way).
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (the two are usually equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- Opacity and colour ---
    // The displayed value is the node's own value times its parent's displayed value, when the
    // parent cascades.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- Transforms ---
    // World space is the space of the root of the tree (the scene, which sits at the origin).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- Life cycle ---
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and scheduled callbacks and removes the event listeners of this node and its
    // subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Actions (on the node's action manager, the director's unless set) ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    // Moves the node to another manager; its actions on the old one are stopped.
    void setActionManager(ActionManager* actionManager);
    ActionManager* getActionManager() const { return actionManager_; }

    // --- Scheduling (on the node's scheduler, the director's unless set) ---
    // `update(dt)` every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Keyed callbacks: every frame, every `interval` seconds, `repeat` more times after the first
    // (REPEAT_FOREVER for ever) with a first `delay`, or once after `delay`.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Moves the node to another scheduler; its callbacks on the old one are dropped.
    void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const { return scheduler_; }
    virtual void update(float dt);

    // Pauses and resumes this node's actions and scheduled callbacks (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // This node as a widget, or nothing: the widgets' walks up the tree ask it instead of casting.
    virtual ui::Widget* asWidget() { return nullptr; }
    virtual const ui::Widget* asWidget() const { return nullptr; }

    // Bumped by every change of the running scene's tree or z-orders that moves a node with a scene-graph
    // listener (a subtree holding one added, removed or reordered), and by a change of scene; the event
    // dispatcher's listener order keys on it. Subtrees without listeners cannot change that order, and
    // trees outside the running scene do not count.
    static std::uint64_t getGraphVersion() { return graphVersion_; }
    static void markGraphChanged() { ++graphVersion_; }
    // The scene-graph listeners on this node and below it (kept by the event dispatchers).
    int getGraphListenersBelow() const { return listenersBelow_; }
    void countGraphListener(int delta);

protected:
    // Whether actions and callbacks should advance now.
    bool isEffectivelyPaused() const { return !running_ || paused_; }
    void applyPauseState();

private:
    bool canAdopt(const Node* child) const;
    // Child order: by z-order, then by arrival.
    static bool comesBefore(const Node* a, const Node* b);
    void insertChild(Node* child, int localZOrder);
    // The child's place in the list, or the end.
    std::vector<Node*>::iterator findChild(const Node* child);
    void detachChild(Node* child, bool cleanup);
    bool isAncestorOrSelf(const Node* node) const;
    // A change of this node's child: it counts when the child's subtree holds a listener and this node is
    // part of the running scene.
    void markChildrenChanged(const Node* child) const;
    // Adds `delta` to the listener count of this node and its ancestors.
    void addListenersBelow(int delta);
    // The node's own transform or its parent changed: the kept transforms of it and below it are stale.
    void markTransformChanged() {
        toParentStale_ = true;
        changedAt_ = ++transformClock_;
    }

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool ignoreAnchorPointForPosition_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    // The node-to-parent transform as last worked out; the setters of what it depends on make it stale.
    mutable AffineTransform toParent_;
    mutable bool toParentStale_ = true;
    // The node-to-world transform as last worked out, and when (on `transformClock_`): it holds while
    // neither this node nor an ancestor has changed its transform or its parent since (`changedAt_`).
    mutable AffineTransform toWorld_;
    mutable std::uint64_t toWorldAt_ = 0;
    std::uint64_t changedAt_ = 0;
    bool visible_ = true;

    std::uint8_t realOpacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B realColor_;
    Color3B displayedColor_;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = false;
    int listenersBelow_ = 0;

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;

    static std::uint64_t graphVersion_;
    static std::uint64_t arrivalCounter_;
    static std::uint64_t transformClock_;
};

// Constructs a T, runs its init() and hands it out autoreleased; answers null (and frees the
// object) when init fails. Subclasses use it for their `create`.
template <typename T>
T* createAndInit() {
    T* object = new T();
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
