/*
 * Moves a vertical scroll view by code, by clock and by touch, and watches two things: the
 * container's y and the events the listener collected. SetUp shows the popup and attaches the
 * listener; a test then jumps, scrolls or drags and compares both. Timed scrolls and bounce-backs
 * are advanced with step(), which makes their positions predictable. The travel of 200 points
 * equals 100 percent, so one percent is 2 points.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace engine::ui {
namespace {

using moxiban::testing::TouchRecorder;
using moxiban::testing::UiFixture;
using Type = ScrollView::EventType;

// "friendsList": a 200 x 100 vertical view on a 200 x 300 container, so the container's y runs
// from -200 (top shown) to 0 (bottom shown); rows 1..3 are buttons 80 high at y 50, 150, 250.
class ScrollViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        popup_ = showPopup();
        list_ = find<ScrollView>(popup_, "friendsList");
        // Attached last, so events_ holds nothing from building the popup.
        list_->addEventListener([this](Ref* sender, Type type) {
            EXPECT_EQ(sender, list_);
            events_.push_back(type);
        });
    }

    float y() const { return list_->getInnerContainerPosition().y; }
    long count(Type type) const { return std::count(events_.begin(), events_.end(), type); }
    // A point of the view outside every row.
    Vec2 margin(float viewY) const { return screenPoint(list_, Vec2(5, viewY)); }

    Node* popup_ = nullptr;
    ScrollView* list_ = nullptr;
    std::vector<Type> events_;
};

TEST_F(ScrollViewTest, JumpsPlaceTheContainerByPercent) {
    struct Case {
        float percent;
        float y;
        float scrolled;
    };
    // The order matters because an event needs a real move: 130 is clamped to 100 when the
    // container is already at 0, and -5 to 0 when it is already at -200. In between, y is -200 + 2
    // * percent, so 25 gives -150.
    const Case cases[] = {{50, -100, 50}, {100, 0, 100}, {130, 0, 100},
                          {0, -200, 0},   {-5, -200, 0}, {25, -150, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        list_->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(y(), c.y);
        EXPECT_FLOAT_EQ(list_->getScrolledPercentVertical(), c.scrolled);
        EXPECT_EQ(list_->getInnerContainerPosition().x, 0.0f);
    }
    // 50, 100, 0 and 25 moved the container; 130 and -5 did not.
    EXPECT_EQ(count(Type::SCROLLING), 4);
    EXPECT_EQ(count(Type::CONTAINER_MOVED), 4);
    EXPECT_EQ(count(Type::SCROLL_TO_BOTTOM), 1);
    EXPECT_EQ(count(Type::SCROLL_TO_TOP), 1);
    // A jump is immediate and does not count as an autoscroll.
    EXPECT_EQ(count(Type::AUTOSCROLL_ENDED), 0);
}

TEST_F(ScrollViewTest, ATimedScrollAdvancesOnTheEngineClock) {
    struct Case {
        bool attenuated;
        float halfway;
    };
    // Attenuated: 1 - (1 - t)^3 of the way, so 7/8 at half time.
    for (const Case& c : {Case{false, -100.0f}, Case{true, -25.0f}}) {
        SCOPED_TRACE(c.attenuated);
        list_->jumpToTop();
        // The second round starts from the bottom, so its jump to the top reports events of its
        // own; they are dropped before counting.
        events_.clear();
        list_->scrollToPercentVertical(100, 1.0f, c.attenuated);
        EXPECT_TRUE(list_->isAutoScrolling());
        // Starting the scroll moves nothing yet; the first step does.
        EXPECT_FLOAT_EQ(y(), -200.0f);
        // 30 steps of 1/60 make half a second of the one-second scroll. Linear, that is 100 of 200
        // points, y -100; attenuated, 7/8 of 200 is 175 points, y -25.
        step(30, 1.0f / 60.0f);
        EXPECT_NEAR(y(), c.halfway, 0.01f);
        EXPECT_EQ(count(Type::AUTOSCROLL_ENDED), 0);
        step(30, 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(y(), 0.0f);
        EXPECT_FALSE(list_->isAutoScrolling());
        // Extra steps after the end show that the closing events are reported once and not on
        // every frame.
        step(10, 1.0f / 60.0f);
        EXPECT_EQ(count(Type::SCROLL_TO_BOTTOM), 1);
        EXPECT_EQ(count(Type::AUTOSCROLL_ENDED), 1);
        EXPECT_EQ(events_.back(), Type::AUTOSCROLL_ENDED);
    }
}

TEST_F(ScrollViewTest, ATimedScrollStopsWithATouchAndWaitsWhileTheViewIsNotShown) {
    list_->scrollToBottom(1.0f, false);
    step(15, 1.0f / 60.0f);
    EXPECT_NEAR(y(), -150.0f, 0.01f);

    // Holding a reference keeps the popup alive while it has no parent; it is given back only
    // after the scene has taken the popup again.
    popup_->retain();
    popup_->removeFromParent();
    step(30, 1.0f / 60.0f);
    // Half a second off the scene is not counted, so the scroll later goes on from -150 instead of
    // catching up.
    EXPECT_NEAR(y(), -150.0f, 0.01f);
    scene()->addChild(popup_);
    popup_->release();
    step(15, 1.0f / 60.0f);
    EXPECT_NEAR(y(), -100.0f, 0.01f);

    touchBegin(margin(50));
    EXPECT_FALSE(list_->isAutoScrolling());
    touchEnd(margin(50));
    step(30, 1.0f / 60.0f);
    EXPECT_NEAR(y(), -100.0f, 0.01f);
    // A scroll broken off by a touch does not report an end, unlike one that runs its full time.
    EXPECT_EQ(count(Type::AUTOSCROLL_ENDED), 0);
}

TEST_F(ScrollViewTest, DraggingStopsAtTheEdgesWithoutBounce) {
    touchBegin(margin(10));
    // The finger goes up 50 points and the container follows, from -200 to -150. Margin points are
    // measured on the view, which stays still while its content moves.
    touchMove(margin(60));
    EXPECT_FLOAT_EQ(y(), -150.0f);
    // 340 points further would put y at 190, but it stops at 0. The next move changes nothing,
    // which is why only two SCROLLING events are expected.
    touchMove(margin(400));
    EXPECT_FLOAT_EQ(y(), 0.0f);
    touchMove(margin(500));
    touchEnd(margin(500));
    step(30);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_EQ(count(Type::SCROLL_TO_BOTTOM), 1);
    EXPECT_EQ(count(Type::SCROLLING), 2);
    EXPECT_EQ(count(Type::BOUNCE_BOTTOM), 0);
}

TEST_F(ScrollViewTest, WithBounceADragPastAnEdgeReturnsToIt) {
    list_->setBounceEnabled(true);
    touchBegin(margin(90));
    touchMove(margin(50));  // the container would go 40 below its top edge; it follows half
    EXPECT_FLOAT_EQ(y(), -220.0f);
    touchEnd(margin(50));
    EXPECT_TRUE(list_->isAutoScrolling());
    // The cast drops any part of a frame, so one more step makes sure the full duration has
    // passed.
    step(static_cast<int>(ScrollView::kBounceBackDuration * 60.0f) + 1, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(y(), -200.0f);
    EXPECT_EQ(count(Type::BOUNCE_TOP), 1);
    EXPECT_EQ(count(Type::AUTOSCROLL_ENDED), 1);
    EXPECT_EQ(count(Type::BOUNCE_BOTTOM), 0);
}

TEST_F(ScrollViewTest, RowsOutsideTheViewTakeNoTouches) {
    TouchRecorder recorder;
    auto* first = find<Button>(popup_, "rowBtn_1");
    auto* third = find<Button>(popup_, "rowBtn_3");
    recorder.watch(first);
    recorder.watch(third);
    // Row 1 lies at 50 in the container, so with y at -200 it is at -150 in the view; row 3 at 250
    // comes to 50, inside it. After the jump to the bottom the roles are exchanged.
    tap(first);  // below the view while its top is shown
    tap(third);
    EXPECT_EQ(recorder.events(), (std::vector<std::string>{"rowBtn_3 BEGAN", "rowBtn_3 ENDED"}));

    recorder.clear();
    list_->jumpToBottom();
    tap(first);
    tap(third);
    EXPECT_EQ(recorder.events(), (std::vector<std::string>{"rowBtn_1 BEGAN", "rowBtn_1 ENDED"}));
}

TEST_F(ScrollViewTest, DraggingFromARowScrollsAndCancelsTheRowsTouch) {
    TouchRecorder recorder;
    auto* third = find<Button>(popup_, "rowBtn_3");
    recorder.watch(third);
    int clicks = 0;
    third->addClickEventListener([&](Ref*) { ++clicks; });

    // Screen points taken before anything moves: 3, 20 and 30 points up from the row's middle.
    const Size& size = third->getContentSize();
    Vec2 middle(size.width / 2.0f, size.height / 2.0f);
    // The row moves with the container, so points converted after a drag had begun would no longer
    // match the intended finger path.
    Vec2 start = screenPoint(third, middle);
    Vec2 near = screenPoint(third, middle + Vec2(0, 3));
    Vec2 further = screenPoint(third, middle + Vec2(0, 20));
    Vec2 furthest = screenPoint(third, middle + Vec2(0, 30));
    touchBegin(start);
    touchMove(near);  // within the focus offset: no scroll yet
    EXPECT_FLOAT_EQ(y(), -200.0f);
    touchMove(further);  // the drag takes over: the container follows this move's 17 points
    EXPECT_FLOAT_EQ(y(), -183.0f);
    touchMove(furthest);
    touchEnd(furthest);
    // The last move adds its own 10 points: -183 + 10 = -173. The first 3 points, spent before the
    // drag took over, are not made up.
    EXPECT_FLOAT_EQ(y(), -173.0f);
    // The row hears all three moves, but its touch ends with CANCELED instead of ENDED, so no
    // click follows.
    EXPECT_EQ(recorder.events(),
              (std::vector<std::string>{"rowBtn_3 BEGAN", "rowBtn_3 MOVED", "rowBtn_3 MOVED",
                                        "rowBtn_3 MOVED", "rowBtn_3 CANCELED"}));
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine::ui
