#pragma once

#include <functional>
#include <string>

#include "engine/ui/Layout.h"

namespace engine::ui {

// A clipping view onto a larger inner container. Children added to the view go into the inner
// container (use `getInnerContainer()` to reach them by tag or name). The inner container is at
// least as large as the view; whenever either size changes the view shows the container's top-left
// corner.
//
// Positions: the container's y runs from view height - inner height (its top shown: percent 0,
// "top") to 0 (its bottom shown: percent 100); its x from 0 (left, percent 0) to view width -
// inner width (right, percent 100).
//
// Dragging (on the view, or on a child widget once the finger has moved more than
// kChildFocusCancelOffset, which cancels the child's touch) moves the container along the view's
// direction. Without bounce the container stops at its edges; with bounce it follows half the
// finger's movement beyond them and, on release, returns to the edge in kBounceBackDuration.
// `scrollTo...` moves it over a duration on the engine clock (the view's scheduler, so only while
// the view is running); `jumpTo...` at once. A touch on the view stops a scroll in progress.
//
// Events, to the callback: SCROLLING then CONTAINER_MOVED for every move; SCROLL_TO_TOP, _BOTTOM,
// _LEFT, _RIGHT when the container reaches that edge (or passes it) from inside; BOUNCE_TOP etc.
// when a bounce back ends at that edge; AUTOSCROLL_ENDED when a timed scroll (or a bounce back)
// ends.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        AUTOSCROLL_ENDED,
    };
    using ccScrollViewCallback = std::function<void(Ref* sender, EventType type)>;

    static constexpr float kBounceBackDuration = 0.3f;
    static constexpr float kChildFocusCancelOffset = 5.0f;

    static ScrollView* create();

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // Into the inner container (every other overload of Node's ends here).
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    Layout* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void setContentSize(const Size& size) override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }

    void addEventListener(const ccScrollViewCallback& callback) { eventCallback_ = callback; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Percents are clamped to 0..100.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    // Over `time` seconds, evenly or (attenuated) slowing down towards the end; a time of 0 or less
    // jumps.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);

    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    Vec2 getScrolledPercentBothDirection() const;

    bool isAutoScrolling() const { return autoScroll_.active; }
    // Stops a timed scroll where it is, without an event.
    void stopAutoScroll();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

private:
    struct AutoScroll {
        bool active = false;
        Vec2 start;
        Vec2 target;
        float duration = 0.0f;
        double elapsed = 0.0;
        bool attenuated = false;
        bool bounceBack = false;
    };

    // The lowest container position (x and y); the highest is (0, 0).
    Vec2 minPosition() const;
    Vec2 clampPosition(const Vec2& position) const;
    Vec2 positionForPercent(const Vec2& percent) const;
    // The current position with the percent of one axis replaced.
    Vec2 withVerticalPercent(float percent) const;
    Vec2 withHorizontalPercent(float percent) const;
    void moveInnerTo(const Vec2& position);
    void startAutoScroll(const Vec2& target, float time, bool attenuated, bool bounceBack);
    void finishAutoScroll();
    void handlePress();
    void handleMove(Touch* touch);
    void handleRelease();
    void resetEdges();
    void report(EventType type);

    Layout* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool interceptingTouch_ = false;
    AutoScroll autoScroll_;
    bool atTop_ = true;
    bool atBottom_ = true;
    bool atLeft_ = true;
    bool atRight_ = true;
    ccScrollViewCallback eventCallback_;
};

}  // namespace engine::ui
