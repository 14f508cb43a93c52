/*
 * Gives a scene node touch handling, enabled and highlight state, and cloning. The widget's
 * listener forwards touches to the virtual onTouch methods. A press is accepted after the
 * visibility, enabled, hit and clipping checks; from then on each step is offered to the parent
 * widgets through interceptTouchEvent before the widget's own callback hears of it. highlighted_
 * carries the press between the steps and decides at the end between a click and a cancel. clone
 * builds an instance of the same type, then copies properties, then children.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

Widget* Widget::create() {
    return createAndInit<Widget>();
}

Widget::Widget() = default;

// The node's destructor removes the touch listener from the dispatcher.
Widget::~Widget() = default;

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Widget::onEnter() {
    // A widget whose listener was removed (touch disabled and enabled while away) registers it again.
    if (touchEnabled_) registerTouchListener();
    Node::onEnter();
}

// Drops a press in progress, so the widget does not come back still highlighted.
void Widget::onExit() {
    hitted_ = false;
    setHighlighted(false);
    Node::onExit();
}

// --- Touch ---

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (touchListener_) {
        // The listener may have left the dispatcher already, hence the check. After the reset, the
        // next enable builds a new one.
        if (touchListener_->isRegistered()) getEventDispatcher()->removeEventListener(touchListener_.get());
        touchListener_.reset();
        hitted_ = false;
    }
}

// Can be called repeatedly: the listener is created once and added only while it is not
// registered. Both setTouchEnabled and onEnter rely on this.
void Widget::registerTouchListener() {
    if (!touchListener_) {
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallowTouches_);
        // The lambdas call the virtual methods, so a subclass's overrides receive the touches.
        // They hold a bare `this`, which keeps nothing alive.
        listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
        touchListener_ = listener;
    }
    if (!touchListener_->isRegistered()) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    // Kept even without a listener, because registerTouchListener reads it when it creates one.
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void Widget::setBright(bool bright) {
    bright_ = bright;
}

void Widget::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    AffineTransform toWorld = getNodeToWorldTransform();
    // A widget scaled to nothing covers no point.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.0f) return false;
    // Testing in local space takes care of scale and rotation. For a 100 by 50 widget at scale 2
    // whose local origin lies at world (200, 100), the point (300, 150) becomes (50, 25) and hits,
    // while (420, 150) becomes (110, 25) and misses.
    Vec2 local = toWorld.inverted().apply(worldPoint);
    const Size& size = getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}

// Starts at the parent, so the widget's own clipping does not count. One clipping ancestor that
// misses the point is enough to rule it out, however far up it is.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* layout = dynamic_cast<Layout*>(node);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    Node* parent = getParent();
    return parent ? parent->asWidget() : nullptr;
}

bool Widget::isAncestorsVisible() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Includes the widget itself. Plain nodes on the way up have no enabled state and are passed over.
bool Widget::isAncestorsEnabled() const {
    for (const Node* node = this; node; node = node->getParent()) {
        const Widget* widget = node->asWidget();
        if (widget && !widget->enabled_) return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    // Cleared first, so a refused press leaves no result from an earlier touch.
    hitted_ = false;
    // The visibility walk first: it is the cheaper one, and most widgets off the screen are hidden.
    if (touchEnabled_ && isAncestorsVisible() && isAncestorsEnabled()) {
        touchBeganPosition_ = touch->getLocation();
        hitted_ = hitTest(touchBeganPosition_) && isClippingParentContainsPoint(touchBeganPosition_);
    }
    if (!hitted_) return false;
    // The parents and the callback run below and may release this widget, so it is held until the
    // method returns.
    RefPtr<Widget> guard(this);
    setHighlighted(true);
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    reportTouch(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    RefPtr<Widget> guard(this);
    touchMovePosition_ = touch->getLocation();
    // Follows the finger: leaving the widget clears the highlight and coming back restores it. Set
    // before the parents see the move, so a parent that takes the drag over can still clear it.
    setHighlighted(hitTest(touchMovePosition_));
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    reportTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    RefPtr<Widget> guard(this);
    touchEndPosition_ = touch->getLocation();
    // Has to precede the test below: a parent that clears the highlight here turns the release
    // into a cancel.
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Still pressed (a scroll view taking over a drag releases it) and over the widget.
    bool inside = highlighted_ && hitTest(touchEndPosition_);
    // The state is reset before the callbacks, which therefore see a released widget; `inside`
    // keeps the result they depend on.
    setHighlighted(false);
    hitted_ = false;
    if (!inside) {
        reportTouch(TouchEventType::CANCELED);
        return;
    }
    reportTouch(TouchEventType::ENDED);
    if (clickCallback_) {
        // Copied for the same reason as in reportTouch: the click handler may replace
        // clickCallback_ while it runs.
        ccWidgetClickCallback callback = clickCallback_;
        callback(this);
    }
    onTouchReleasedInside();
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    RefPtr<Widget> guard(this);
    touchEndPosition_ = touch->getLocation();
    setHighlighted(false);
    hitted_ = false;
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    reportTouch(TouchEventType::CANCELED);
}

void Widget::reportTouch(TouchEventType type) {
    if (!touchCallback_) return;
    // The callback may replace itself or release this widget's owner.
    ccWidgetTouchCallback callback = touchCallback_;
    callback(this, type);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Looks at the direct parent only, so the chain ends at the first parent that is not a widget.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

// By default the event just climbs one level further with the original sender. An override that
// does not pass it on hides it from the widgets above.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    propagateTouchEvent(type, sender, touch);
}

// --- Copies ---

Widget* Widget::clone() {
    // The virtual call picks the concrete type, which lets the copySpecialProperties overrides
    // cast the model without a check.
    Widget* copy = createCloneInstance();
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() {
    return Widget::create();
}

void Widget::copySpecialProperties(Widget* /*model*/) {}

void Widget::copyClonedWidgetChildren(Widget* model) {
    for (Node* child : model->getChildren()) {
        // Children that are not widgets are left out of the copy. Each clone call copies its own
        // subtree in turn.
        if (Widget* widget = child->asWidget()) addChild(widget->clone(), widget->getLocalZOrder());
    }
}

// The press state, the touch positions and the listener are not copied, so a clone made during a
// touch starts unpressed.
void Widget::copyProperties(Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setLocalZOrder(model->getLocalZOrder());
    setAnchorPoint(model->getAnchorPoint());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setContentSize(model->getContentSize());
    setPosition(model->getPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setVisible(model->isVisible());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    setSwallowTouches(model->swallowTouches_);
    setPropagateTouchEvents(model->propagateTouchEvents_);
    // Gives the copy a listener of its own, bound to the copy and not to the model.
    setTouchEnabled(model->touchEnabled_);
    setEnabled(model->enabled_);
    setBright(model->bright_);
    // The copy calls the same handlers as the model; they can tell the two apart by the sender
    // they are given.
    touchCallback_ = model->touchCallback_;
    clickCallback_ = model->clickCallback_;
    // Runs last, so a subclass can override what was set above, as Text does when it measures its
    // content size again.
    copySpecialProperties(model);
}

}  // namespace engine::ui
