/*
 * Feeds raw screen touches into the view and follows them to one-by-one touch listeners. The first
 * part checks how screen points become design coordinates under different resolution policies. The
 * second part records the began, moved, ended and cancelled calls to see which listeners hear a
 * touch. A listener claims a touch by returning true from onTouchBegan, and only then does it hear
 * the rest of it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using moxiban::testing::EngineFixture;
using moxiban::testing::LogCapture;

// A window size, a design size and a policy, with a screen point and the design point it should
// become. Screen y grows downwards and design y upwards.
struct ConversionCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Vec2 screen;
    Vec2 expected;
};

// Test names show the case, not the bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchConversion : public EngineFixture, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(TouchConversion, InjectedScreenPointsArriveInDesignCoordinates) {
    const ConversionCase& c = GetParam();
    view()->setFrameSize(c.frame.width, c.frame.height);
    // Set after the frame size and before the touches, so that the conversion works from both
    // sizes of the case.
    view()->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
    Vec2 began, ended;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        began = touch->getLocation();
        // Claims the touch; without this onTouchEnded would not be called and ended would stay at
        // its initial value.
        return true;
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) { ended = touch->getLocation(); };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    view()->handleTouchBegin(0, c.screen.x, c.screen.y);
    view()->handleTouchEnd(0, c.screen.x, c.screen.y);
    EXPECT_NEAR(began.x, c.expected.x, 0.01f);
    EXPECT_NEAR(began.y, c.expected.y, 0.01f);
    EXPECT_EQ(ended, began);
    // Converts back as well, so the two directions can't drift apart unnoticed.
    EXPECT_TRUE(view()->convertToScreen(began).fuzzyEquals(c.screen, 0.01f));
}

// NO_BORDER takes the larger scale: 2048 / 960 = 2.1333 against 1536 / 780 = 1.969. Then 1536 /
// 2.1333 = 720 of the 780 units are visible, and half of the missing 60 puts the left edge at x
// 30. SHOW_ALL takes the smaller scale, 1.6875, so 1136 units cover 1917 of 1920 pixels and leave
// 1.5 on each side. In the last case the scale is 1 and only y flips: 960 - 900 = 60.
INSTANTIATE_TEST_SUITE_P(
    Screens, TouchConversion,
    ::testing::Values(
        // Scale 2.1333: the screen's bottom-left corner is the visible origin.
        ConversionCase{
            "NoBorderBottomLeft", {1536, 2048}, {780, 960}, ResolutionPolicy::NO_BORDER, {0, 2048}, {30, 0}},
        ConversionCase{
            "NoBorderCentre", {1536, 2048}, {780, 960}, ResolutionPolicy::NO_BORDER, {768, 1024}, {390, 480}},
        // Scale 1.6875 with bars of 1.5 pixels above and below.
        ConversionCase{"ShowAllTopRight",
                       {1080, 1920},
                       {640, 1136},
                       ResolutionPolicy::SHOW_ALL,
                       {1080, 1.5f},
                       {640, 1136}},
        ConversionCase{
            "ShowAllCentre", {1080, 1920}, {640, 1136}, ResolutionPolicy::SHOW_ALL, {540, 960}, {320, 568}},
        ConversionCase{
            "SameSize", {640, 960}, {640, 960}, ResolutionPolicy::SHOW_ALL, {100, 900}, {100, 60}}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

class TouchDispatch : public EngineFixture {
protected:
    // A scene-graph touch listener on a new node at z, claiming as told, recording its calls.
    EventListenerTouchOneByOne* listenerAt(const std::string& label, int z, bool claims, bool swallows) {
        Node* node = Node::create();
        scene()->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        // Swallowing takes effect only together with a claim, so the two are set separately.
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, label, claims](Touch*, Event*) {
            calls.push_back(label + " began");
            return claims;
        };
        listener->onTouchMoved = [this, label](Touch*, Event*) { calls.push_back(label + " moved"); };
        listener->onTouchEnded = [this, label](Touch*, Event*) { calls.push_back(label + " ended"); };
        listener->onTouchCancelled = [this, label](Touch*, Event*) { calls.push_back(label + " cancelled"); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    // One whole touch that begins, moves and ends under the same id.
    void tap(int id = 0) {
        view()->handleTouchBegin(id, 10, 10);
        view()->handleTouchMove(id, 20, 20);
        view()->handleTouchEnd(id, 20, 20);
    }

    std::vector<std::string> calls;
};

// Both listeners would claim, but top is asked first and swallows, so below is not even offered
// the touch.
TEST_F(TouchDispatch, ASwallowingClaimHidesTheTouchFromListenersBelow) {
    listenerAt("top", 2, true, true);
    listenerAt("below", 1, true, false);
    tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"top began", "top moved", "top ended"}));
}

// top is set to swallow but declines, so the touch goes on. middle and bottom both claim without
// swallowing and share each later stage, from the top down.
TEST_F(TouchDispatch, ADeclinedTouchGoesOnDownAndOnlyClaimersHearTheRest) {
    listenerAt("top", 2, false, true);
    listenerAt("middle", 1, true, false);
    listenerAt("bottom", 0, true, false);
    tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"top began", "middle began", "bottom began", "middle moved",
                                               "bottom moved", "middle ended", "bottom ended"}));
}

// The outer event must still show its own touch after a callback has sent a whole second touch
// through the view.
TEST_F(TouchDispatch, ATouchInjectedByAListenerLeavesTheEventItCameFromAlone) {
    auto* listener = listenerAt("a", 1, true, false);
    std::vector<std::string> seen;
    // Replaces the recording callback from listenerAt; the listener is already registered and its
    // callbacks can still be changed.
    listener->onTouchBegan = [&](Touch* touch, Event* event) {
        // A reference held across the nested touches on purpose: if the nested event reused this
        // list, the entry "after 1 0" would show the wrong id.
        const auto& touches = static_cast<EventTouch*>(event)->getTouches();
        seen.push_back("began " + std::to_string(touch->getID()));
        // Only touch 0 injects another one, so the nesting stops at one level.
        if (touch->getID() == 0) {
            view()->handleTouchBegin(1, 30, 30);
            view()->handleTouchEnd(1, 30, 30);
        }
        seen.push_back("after " + std::to_string(touches.size()) + " " + std::to_string(touches[0]->getID()));
        return true;
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) {
        seen.push_back("ended " + std::to_string(touch->getID()));
    };
    view()->handleTouchBegin(0, 10, 10);
    view()->handleTouchEnd(0, 10, 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0", "began 1", "after 1 1", "ended 1", "after 1 0",
                                              "ended 0"}));
}

// A cancelled touch ends with onTouchCancelled alone; onTouchEnded is not called for it.
TEST_F(TouchDispatch, CancelReachesTheClaimers) {
    listenerAt("only", 0, true, false);
    view()->handleTouchBegin(3, 5, 5);
    view()->handleTouchCancel(3, 5, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"only began", "only cancelled"}));
}

TEST_F(TouchDispatch, AListenerDisabledAfterItsClaimHearsNothingMoreOfThatTouch) {
    EventListenerTouchOneByOne* listener = listenerAt("l", 0, true, false);
    view()->handleTouchBegin(0, 1, 1);
    // Disabled between claim and end, so the move and the end of touch 0 go unheard. Enabling it
    // again does not bring them back; the next sound comes from touch 1.
    listener->setEnabled(false);
    view()->handleTouchMove(0, 2, 2);
    view()->handleTouchEnd(0, 2, 2);
    listener->setEnabled(true);
    view()->handleTouchBegin(1, 1, 1);
    view()->handleTouchEnd(1, 1, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"l began", "l began", "l ended"}));
}

// The touches overlap and end in the opposite order, so a listener must hold a claim per touch,
// not one for whichever touch came last.
TEST_F(TouchDispatch, EveryTouchStartsWithBeganAndKeepsItsOwnClaim) {
    listenerAt("l", 0, true, false);
    view()->handleTouchBegin(0, 1, 1);
    view()->handleTouchBegin(1, 2, 2);
    view()->handleTouchEnd(1, 2, 2);
    view()->handleTouchEnd(0, 1, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"l began", "l began", "l ended", "l ended"}));
}

TEST_F(TouchDispatch, ATouchKnowsWhereItStartedAndWhereItWasBefore) {
    Vec2 start, previous, delta;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // Runs for both moves and overwrites its results, so the checks below see the second move.
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        delta = touch->getDelta();
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    view()->handleTouchBegin(0, 100, 900);
    view()->handleTouchMove(0, 110, 890);
    view()->handleTouchMove(0, 130, 880);
    // Screen y is flipped against a height of 960, so the touch goes from (100, 60) through (110,
    // 70) to (130, 80). The start stays put, the previous point is the middle one, and the delta
    // is (20, 10).
    EXPECT_EQ(start, Vec2(100, 60));
    EXPECT_EQ(previous, Vec2(110, 70));
    EXPECT_EQ(delta, Vec2(20, 10));
}

// The touch sequence has to survive platform events that don't match: an id never begun, or a
// second begin without an end.
TEST_F(TouchDispatch, UnknownOrRepeatedTouchIdsAreLoggedAndIgnored) {
    LogCapture log;
    listenerAt("l", 0, true, false);
    view()->handleTouchMove(9, 1, 1);
    view()->handleTouchEnd(9, 1, 1);
    view()->handleTouchBegin(0, 1, 1);
    view()->handleTouchBegin(0, 1, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"l began"}));
    // One line each for the unknown move, the unknown end and the repeated begin.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(TouchDispatch, ListenersOfNodesOutsideTheRunningSceneGetNoTouches) {
    // Set to claim and swallow from above, so if it were still offered touches, "stays" would hear
    // nothing.
    EventListenerTouchOneByOne* listener = listenerAt("gone", 0, true, true);
    listenerAt("stays", -1, true, false);
    // Keeps the node alive once it is out of the scene, so its silence comes from where it is and
    // not from its destruction.
    RefPtr<Node> node(listener->getAssociatedNode());
    node->removeFromParentAndCleanup(false);
    tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"stays began", "stays moved", "stays ended"}));
}

}  // namespace
}  // namespace engine
