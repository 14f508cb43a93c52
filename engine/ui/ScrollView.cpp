/*
 * Scrolls an inner container behind a clipped view, and children added to the view land in that
 * container. Its position runs from view size minus inner size, which shows the top and the right
 * end, up to 0, which shows the bottom and the left end. Jumps, timed scrolls and drags all end in
 * moveInnerTo(), which updates the edge flags and reports events; resizing and copying place the
 * container silently. init() must have succeeded first, since most methods use the container
 * unchecked.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/events/Touch.h"
#include "engine/scene/Timing.h"

namespace engine::ui {
namespace {

// Lets a position that float rounding left a hair short of an edge still count as being there.
constexpr float kEdgeTolerance = 0.001f;

float clampPercent(float percent) {
    return std::clamp(percent, 0.0f, 100.0f);
}

}  // namespace

ScrollView* ScrollView::create() {
    return createAndInit<ScrollView>();
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    if (!inner_) return false;
    // Calls the base version on purpose: this class's addChild() forwards to inner_ and would try
    // to add the container to itself.
    Layout::addChild(inner_, 0, std::string());
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Cleanup on removal drops scheduled updates; a scroll in progress goes on when shown again.
    if (autoScroll_.active) scheduleUpdate();
}

// --- Children ---

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == inner_) {
        inner_->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

// --- Sizes and positions ---

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Keeps the container at least as large as the new view, which also returns the scroll to the
    // top. The check covers calls made before init() has created it.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

// Never smaller than the view, and placed to show the top: a view 100 high with an inner height of
// 300 gives y = 100 - 300 = -200.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    inner_->setContentSize(inner);
    inner_->setPosition(0.0f, view.height - inner.height);
    resetEdges();
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    moveInnerTo(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

// The cap at 0 keeps the lower bound from exceeding the upper one, as std::clamp in
// clampPosition() requires.
Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampPosition(const Vec2& position) const {
    Vec2 low = minPosition();
    return Vec2(std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f));
}

// The vertical share is inverted because y grows upward while percent counts from the top. With
// low.y = -200, 0 gives -200, 25 gives -150 and 100 gives 0; horizontally, 25 of low.x = -200
// gives -50.
Vec2 ScrollView::positionForPercent(const Vec2& percent) const {
    Vec2 low = minPosition();
    return Vec2(low.x * clampPercent(percent.x) / 100.0f, low.y * (1.0f - clampPercent(percent.y) / 100.0f));
}

Vec2 ScrollView::withVerticalPercent(float percent) const {
    return Vec2(getInnerContainerPosition().x, positionForPercent(Vec2(0.0f, percent)).y);
}

Vec2 ScrollView::withHorizontalPercent(float percent) const {
    return Vec2(positionForPercent(Vec2(percent, 0.0f)).x, getInnerContainerPosition().y);
}

// Inverse of positionForPercent(). It is not clamped, so a drag beyond the top gives a negative
// value: y = -220 with low = -200 yields -10. With nothing to scroll it answers 0 instead of
// dividing by zero.
float ScrollView::getScrolledPercentVertical() const {
    float low = minPosition().y;
    return low == 0.0f ? 0.0f : (1.0f - getInnerContainerPosition().y / low) * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float low = minPosition().x;
    return low == 0.0f ? 0.0f : getInnerContainerPosition().x / low * 100.0f;
}

Vec2 ScrollView::getScrolledPercentBothDirection() const {
    return Vec2(getScrolledPercentHorizontal(), getScrolledPercentVertical());
}

void ScrollView::resetEdges() {
    Vec2 position = getInnerContainerPosition();
    Vec2 low = minPosition();
    atTop_ = position.y <= low.y + kEdgeTolerance;
    atBottom_ = position.y >= -kEdgeTolerance;
    atLeft_ = position.x >= -kEdgeTolerance;
    atRight_ = position.x <= low.x + kEdgeTolerance;
}

// Position and flags are updated before the reports, so a callback sees the new state. The old
// flags make an edge event fire on arrival, not on each move along the edge. The guard keeps the
// view alive if a callback releases it.
void ScrollView::moveInnerTo(const Vec2& position) {
    if (position == getInnerContainerPosition()) return;
    RefPtr<ScrollView> guard(this);
    bool wasTop = atTop_;
    bool wasBottom = atBottom_;
    bool wasLeft = atLeft_;
    bool wasRight = atRight_;
    inner_->setPosition(position);
    resetEdges();
    report(EventType::SCROLLING);
    report(EventType::CONTAINER_MOVED);
    if (atTop_ && !wasTop) report(EventType::SCROLL_TO_TOP);
    if (atBottom_ && !wasBottom) report(EventType::SCROLL_TO_BOTTOM);
    if (atLeft_ && !wasLeft) report(EventType::SCROLL_TO_LEFT);
    if (atRight_ && !wasRight) report(EventType::SCROLL_TO_RIGHT);
}

// --- Jumps and timed scrolls ---

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0.0f);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100.0f);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0.0f);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100.0f);
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Otherwise the next update() would pull the container back onto the old scroll's path.
    stopAutoScroll();
    moveInnerTo(withVerticalPercent(percent));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    moveInnerTo(withHorizontalPercent(percent));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    stopAutoScroll();
    moveInnerTo(positionForPercent(percent));
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    scrollToPercentVertical(0.0f, time, attenuated);
}
void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollToPercentVertical(100.0f, time, attenuated);
}
void ScrollView::scrollToLeft(float time, bool attenuated) {
    scrollToPercentHorizontal(0.0f, time, attenuated);
}
void ScrollView::scrollToRight(float time, bool attenuated) {
    scrollToPercentHorizontal(100.0f, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    startAutoScroll(withVerticalPercent(percent), time, attenuated, false);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScroll(withHorizontalPercent(percent), time, attenuated, false);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated) {
    startAutoScroll(positionForPercent(percent), time, attenuated, false);
}

// Replaces a scroll in progress, starting from the current position and without reporting the old
// one as ended. A time of 0 or less finishes at once, so update() never divides by such a
// duration.
void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated, bool bounceBack) {
    autoScroll_ = AutoScroll{true, getInnerContainerPosition(), target, time, 0.0, attenuated, bounceBack};
    if (time <= 0.0f) {
        finishAutoScroll();
        return;
    }
    scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
    if (!autoScroll_.active) return;
    autoScroll_.active = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!autoScroll_.active) return;
    RefPtr<ScrollView> guard(this);
    autoScroll_.elapsed += dt;
    if (timeReached(autoScroll_.elapsed, autoScroll_.duration)) {
        finishAutoScroll();
        return;
    }
    float t = static_cast<float>(autoScroll_.elapsed / autoScroll_.duration);
    // Fast at first, slow at the end: halfway through the time, t = 1 - 0.125 = 0.875 of the
    // distance is done.
    if (autoScroll_.attenuated) t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    moveInnerTo(autoScroll_.start + (autoScroll_.target - autoScroll_.start) * t);
}

void ScrollView::finishAutoScroll() {
    RefPtr<ScrollView> guard(this);
    // Copied, and stopped before the move, because a callback may start another scroll, which
    // would overwrite autoScroll_ and must not be stopped here.
    AutoScroll done = autoScroll_;
    stopAutoScroll();
    moveInnerTo(done.target);
    if (done.bounceBack) {
        // The direction of the return tells which edge was overrun: going from y = -220 back to
        // -200 means the container had been pulled past the top.
        if (done.start.y < done.target.y) report(EventType::BOUNCE_TOP);
        if (done.start.y > done.target.y) report(EventType::BOUNCE_BOTTOM);
        if (done.start.x > done.target.x) report(EventType::BOUNCE_LEFT);
        if (done.start.x < done.target.x) report(EventType::BOUNCE_RIGHT);
    }
    report(EventType::AUTOSCROLL_ENDED);
}

// --- Dragging ---

void ScrollView::handlePress() {
    stopAutoScroll();
}

void ScrollView::handleMove(Touch* touch) {
    Vec2 delta = touch->getDelta();
    switch (direction_) {
        case Direction::NONE:
            return;
        case Direction::VERTICAL:
            delta.x = 0.0f;
            break;
        case Direction::HORIZONTAL:
            delta.y = 0.0f;
            break;
        case Direction::BOTH:
            break;
    }
    Vec2 next = getInnerContainerPosition() + delta;
    if (!bounceEnabled_) {
        moveInnerTo(clampPosition(next));
        return;
    }
    // Beyond an edge the container follows half the finger's movement.
    Vec2 inside = clampPosition(next);
    // Each axis is judged by where it would land: from y = -10, a delta of 30 would reach 20,
    // beyond 0, so half of it is taken back and y becomes 5.
    if (inside.x != next.x) next.x -= delta.x * 0.5f;
    if (inside.y != next.y) next.y -= delta.y * 0.5f;
    moveInnerTo(next);
}

void ScrollView::handleRelease() {
    Vec2 position = getInnerContainerPosition();
    Vec2 inside = clampPosition(position);
    if (inside != position) startAutoScroll(inside, kBounceBackDuration, true, true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    RefPtr<ScrollView> guard(this);
    bool hit = Layout::onTouchBegan(touch, event);
    // While interceptingTouch_ is set, interceptTouchEvent() handles the drag for a child, and
    // these handlers stay out so that the movement is not applied twice.
    if (hit && !interceptingTouch_) handlePress();
    return hit;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<ScrollView> guard(this);
    Layout::onTouchMoved(touch, event);
    if (!interceptingTouch_) handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<ScrollView> guard(this);
    Layout::onTouchEnded(touch, event);
    if (!interceptingTouch_) handleRelease();
    interceptingTouch_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<ScrollView> guard(this);
    Layout::onTouchCancelled(touch, event);
    if (!interceptingTouch_) handleRelease();
    interceptingTouch_ = false;
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isTouchEnabled() || direction_ == Direction::NONE) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    RefPtr<ScrollView> guard(this);
    switch (type) {
        case TouchEventType::BEGAN:
            interceptingTouch_ = true;
            handlePress();
            break;
        case TouchEventType::MOVED:
            // Small wobbles leave the child pressed. Beyond the offset it loses its highlight and
            // the drag scrolls the view.
            if (sender->getTouchBeganPosition().distance(touch->getLocation()) > kChildFocusCancelOffset) {
                sender->setHighlighted(false);
                handleMove(touch);
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            handleRelease();
            // Otherwise the flag stays set, so that the view's own end handler for this touch
            // skips a second release and then clears it.
            if (sender->isSwallowTouches()) interceptingTouch_ = false;
            break;
    }
}

// --- Copies ---

Widget* ScrollView::createCloneInstance() {
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(Widget* model) {
    Layout::copySpecialProperties(model);
    auto* view = static_cast<ScrollView*>(model);
    direction_ = view->direction_;
    bounceEnabled_ = view->bounceEnabled_;
    eventCallback_ = view->eventCallback_;
    // Sizing moves the container to the top, so the model's position has to be set afterwards.
    // Setting it directly reports nothing to the callback just copied, which is why the edges are
    // refreshed by hand.
    setInnerContainerSize(view->getInnerContainerSize());
    inner_->setPosition(view->getInnerContainerPosition());
    resetEdges();
}

void ScrollView::copyClonedWidgetChildren(Widget* model) {
    // The clone has its own container from init(), so only the widgets inside the model's are
    // cloned; plain nodes are left out.
    for (Node* child : static_cast<ScrollView*>(model)->inner_->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) addChild(widget->clone(), widget->getLocalZOrder());
    }
}

void ScrollView::report(EventType type) {
    if (!eventCallback_) return;
    // The copy keeps the running callback alive if it replaces eventCallback_.
    ccScrollViewCallback callback = eventCallback_;
    callback(this, type);
}

}  // namespace engine::ui
