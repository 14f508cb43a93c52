/*
 * Sends touches at the widgets of a loaded popup and compares the phases they report, to pin down
 * who gets a touch: drawing order, swallowing, visibility, enabling, release outside, and being in
 * the running scene. SetUp has one recorder watch three stacked widgets, so an exact event list
 * shows both who was called and who was not. The recorder's list keeps growing, so tests clear it
 * between steps. The last tests cover a check box's flips and the cloning of widget trees.
 */
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {

using moxiban::testing::TouchRecorder;
using moxiban::testing::UiFixture;
using Events = std::vector<std::string>;

// The popup fixture in the running scene, with the close button, its panel and the touchable
// back panel (under everything) watched.
class WidgetTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        popup_ = showPopup();
        close_ = find<Button>(popup_, "closeXBtn");
        closePanel_ = find<Layout>(popup_, "closePanel");
        back_ = find<Layout>(popup_, "backPanel");
        for (Widget* widget :
             {static_cast<Widget*>(close_), static_cast<Widget*>(closePanel_), static_cast<Widget*>(back_)}) {
            recorder_.watch(widget);
        }
    }

    Node* popup_ = nullptr;
    Button* close_ = nullptr;
    Layout* closePanel_ = nullptr;
    Layout* back_ = nullptr;
    TouchRecorder recorder_;
};

TEST_F(WidgetTest, ATouchOnAButtonReachesItAndNothingBeneath) {
    int clicks = 0;
    close_->addClickEventListener([&](Ref* sender) {
        EXPECT_EQ(sender, close_);
        ++clicks;
    });
    tap(close_);
    // Both panels are watched too, so a touch that went on to either of them would add lines here.
    EXPECT_EQ(recorder_.events(), (Events{"closeXBtn BEGAN", "closeXBtn ENDED"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(close_->isHighlighted());

    // Beside the button the panel under it takes the touch.
    recorder_.clear();
    Vec2 beside = screenPoint(back_, Vec2(20, 20));
    touchBegin(beside);
    touchEnd(beside);
    EXPECT_EQ(recorder_.events(), (Events{"backPanel BEGAN", "backPanel ENDED"}));
}

TEST_F(WidgetTest, AWidgetThatMayNotTakeTouchesGetsNothing) {
    struct Case {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Case> cases = {
        {"hidden", [this] { close_->setVisible(false); }},
        {"hidden scene node above it", [this] { popup_->getChildByTag(10007)->setVisible(false); }},
        {"disabled", [this] { close_->setEnabled(false); }},
        {"disabled widget above it", [this] { closePanel_->setEnabled(false); }},
        {"touch disabled", [this] { close_->setTouchEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one popup, so whatever the previous case switched off is switched on
        // again before this one applies its own change.
        close_->setVisible(true);
        close_->setEnabled(true);
        close_->setTouchEnabled(true);
        closePanel_->setEnabled(true);
        popup_->getChildByTag(10007)->setVisible(true);
        recorder_.clear();
        c.apply();
        tap(close_);
        // The touch falls through to the panel beneath.
        EXPECT_EQ(recorder_.events(), (Events{"backPanel BEGAN", "backPanel ENDED"}));
    }
}

TEST_F(WidgetTest, OnlyATouchReleasedOverTheWidgetEnds) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;  // in the button's space
        const char* last;
    };
    const std::vector<Case> cases = {
        {"released elsewhere", {Vec2(-100, 30)}, "closeXBtn CANCELED"},
        {"moved out and back", {Vec2(-100, 30), Vec2(50, 50)}, "closeXBtn ENDED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder_.clear();
        int clicks = 0;
        close_->addClickEventListener([&](Ref*) { ++clicks; });
        touchBegin(screenPoint(close_));
        for (const Vec2& move : c.moves)
            touchMove(screenPoint(close_, move));
        // The release happens at the last move's point. With one move to (-100, 30), outside the
        // button, the list is BEGAN, MOVED, CANCELED with no click; with a second move to (50, 50)
        // it is BEGAN, MOVED, MOVED, ENDED and one click.
        touchEnd(screenPoint(close_, c.moves.back()));
        Events expected{"closeXBtn BEGAN"};
        expected.insert(expected.end(), c.moves.size(), "closeXBtn MOVED");
        expected.push_back(c.last);
        EXPECT_EQ(recorder_.events(), expected);
        EXPECT_EQ(clicks, std::string(c.last).ends_with("ENDED") ? 1 : 0);
    }
}

TEST_F(WidgetTest, TheTopMostDrawnWidgetIsAskedFirst) {
    Button* cover = Button::create();
    cover->setName("cover");
    cover->setContentSize(Size(60, 60));
    cover->setPosition(close_->getPosition());
    // Local z order 5 draws the cover over the close button, so a tap aimed at the button's point
    // meets the cover first.
    closePanel_->addChild(cover, 5);
    recorder_.watch(cover);

    tap(close_);
    EXPECT_EQ(recorder_.events(), (Events{"cover BEGAN", "cover ENDED"}));

    recorder_.clear();
    // Now the touch goes on to the button, which swallows it in turn, so backPanel still records
    // nothing. Each phase reaches both widgets, the cover first, before the next phase comes.
    cover->setSwallowTouches(false);
    tap(close_);
    EXPECT_EQ(recorder_.events(),
              (Events{"cover BEGAN", "closeXBtn BEGAN", "cover ENDED", "closeXBtn ENDED"}));
}

TEST_F(WidgetTest, AWidgetTakesTouchesOnlyWhileInTheRunningSceneAndAgainWhenShownAgain) {
    // Removing the popup drops its parent's reference; without this retain it could be freed, and
    // close_ with it. The matching release waits until the scene holds the popup again.
    popup_->retain();
    popup_->removeFromParent();
    tap(close_);
    EXPECT_TRUE(recorder_.events().empty());

    scene()->addChild(popup_);
    popup_->release();
    tap(close_);
    EXPECT_EQ(recorder_.events(), (Events{"closeXBtn BEGAN", "closeXBtn ENDED"}));
}

TEST_F(WidgetTest, ACheckBoxFlipsWhenATouchIsReleasedOverIt) {
    auto* box = find<CheckBox>(popup_, "soundCheck");
    Events events;
    box->addEventListener([&](Ref*, CheckBox::EventType type) {
        events.push_back(type == CheckBox::EventType::SELECTED ? "SELECTED" : "UNSELECTED");
    });
    // The fixture's box starts selected, so the first tap clears it.
    tap(box);
    EXPECT_FALSE(box->isSelected());
    tap(box);
    EXPECT_TRUE(box->isSelected());
    // Set from code to a known state, then touched and released 200 to the side. The two events
    // from the taps stay the only ones, so neither setSelected nor a release off the box notifies.
    box->setSelected(false);
    touchBegin(screenPoint(box));
    touchEnd(screenPoint(box, Vec2(200, 0)));
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(events, (Events{"UNSELECTED", "SELECTED"}));
}

TEST_F(WidgetTest, AClonedTreeIsACopyOfItsOwn) {
    auto* panel = find<Layout>(popup_, "controlsPanel");
    Widget* copy = panel->clone();
    ASSERT_NE(dynamic_cast<Layout*>(copy), nullptr);
    EXPECT_EQ(copy->getName(), "controlsPanel");
    EXPECT_EQ(copy->getChildrenCount(), panel->getChildrenCount());

    auto* slider = find<Slider>(copy, "volumeSlider");
    EXPECT_NE(slider, find<Slider>(panel, "volumeSlider"));
    EXPECT_EQ(slider->getPercent(), 40);
    EXPECT_EQ(slider->getTag(), 11);
    slider->setPercent(70);
    EXPECT_EQ(find<Slider>(panel, "volumeSlider")->getPercent(), 40);
    auto* icon = find<ImageView>(copy, "icon_1");
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(icon->getLocalZOrder(), 4);
    EXPECT_EQ(icon->getTextureFile(), "icon_1.png");

    auto* list = find<ScrollView>(popup_, "friendsList");
    auto* listCopy = dynamic_cast<ScrollView*>(list->clone());
    ASSERT_NE(listCopy, nullptr);
    // A scroll view keeps its content in an inner container, so the copy must carry that
    // container's size and children as well.
    EXPECT_EQ(listCopy->getInnerContainerSize(), Size(200, 300));
    EXPECT_EQ(listCopy->getInnerContainer()->getChildrenCount(), 3u);
    EXPECT_NE(listCopy->getInnerContainer()->getChildByTag(2), nullptr);

    // The copy's buttons take touches once shown, with the template's callbacks.
    close_->addClickEventListener([](Ref*) {});
    auto* closeCopy = dynamic_cast<Button*>(close_->clone());
    ASSERT_NE(closeCopy, nullptr);
    closeCopy->setPosition(Vec2(100, 100));
    scene()->addChild(closeCopy);
    tap(closeCopy);
    // The recorder was never told to watch the copy: these lines appear because the clone carries
    // the template's touch listener, and they bear the template's name because the clone copies
    // that too.
    EXPECT_EQ(recorder_.events(), (Events{"closeXBtn BEGAN", "closeXBtn ENDED"}));
}

}  // namespace
}  // namespace engine::ui
