/*
 * Steps the engine frame by frame and checks when actions run, where they leave their node and
 * what happens when callbacks interfere. runAction() only registers an action; the work happens in
 * the step() calls that follow, so expected times are given as frame numbers. With no frame time
 * given, step() uses 1/60 s, which makes 0.1 s six frames and 0.5 s thirty. Many callbacks capture
 * the loop's `frame` variable by reference to note when they ran. The tests also fix the rules for
 * time left over between parts, for actions started or stopped during an update, and for the
 * lifetime of nodes and captures.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using moxiban::testing::EngineFixture;
using moxiban::testing::LogCapture;

class ActionTest : public EngineFixture {
protected:
    // A node in the running scene.
    Node* addNode() {
        // The scene keeps the node alive once it is added. A test that removes the node and still
        // wants to look at it must hold its own reference.
        Node* node = Node::create();
        scene()->addChild(node);
        return node;
    }

    // Steps frames of dt until `done` holds (at most `limit` frames); answers the frame number
    // (1-based) at which it first held, or 0.
    int frameWhen(const std::function<bool()>& done, float dt, int limit = 1000) {
        // The condition is tested after the step, so 1 means that it held once the first frame was
        // over. 0 is free to mean "not within the limit".
        for (int frame = 1; frame <= limit; ++frame) {
            step(1, dt);
            if (done()) return frame;
        }
        return 0;
    }
};

// The frames follow from the summed time. At 0.1 s a frame, 0.5 s is reached in frame 5, while
// 0.75 s would need 7.5 frames and so falls in frame 8.
struct TimingCase {
    float dt;
    int callbackFrame;  // first frame with elapsed >= 0.5
    int arrivalFrame;   // first frame with elapsed >= 0.75
};

class SequenceTiming : public ActionTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SequenceTiming, DelayCallMoveRunsTheCallbackWhenTheSummedDurationsHavePassed) {
    const TimingCase& c = GetParam();
    Node* node = addNode();
    int calledAt = 0;
    int frame = 0;
    // The callback sits between the delay and the move, so it is due at 0.5 s and the move ends
    // 0.25 s later, at 0.75 s. It reads `frame` through a reference and so sees the loop's current
    // number.
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { calledAt = frame; }),
                                     MoveTo::create(0.25f, Vec2(100.0f, 0.0f)), nullptr));
    int arrivedAt = 0;
    for (frame = 1; frame <= 200 && !arrivedAt; ++frame) {
        step(1, c.dt);
        // The comparison is exact: the last step must set the target itself and not a value that
        // rounding left close to it.
        if (node->getPosition() == Vec2(100.0f, 0.0f)) arrivedAt = frame;
    }
    EXPECT_EQ(calledAt, c.callbackFrame);
    EXPECT_EQ(arrivedAt, c.arrivalFrame);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Most of these frame times have no exact binary form, so their sums may land just beside 0.5 or
// 0.75. The expected frames allow such rounding to cost no extra frame: thirty steps of 1/60 s
// have to count as 0.5 s.
INSTANTIATE_TEST_SUITE_P(FixedFrames, SequenceTiming,
                         ::testing::Values(TimingCase{1.0f / 60.0f, 30, 45}, TimingCase{1.0f / 24.0f, 12, 18},
                                           TimingCase{0.1f, 5, 8}, TimingCase{0.05f, 10, 15},
                                           TimingCase{0.02f, 25, 38}));

TEST_F(ActionTest, MoveIsHalfWayAtHalfItsDuration) {
    Node* node = addNode();
    node->runAction(MoveTo::create(1.0f, Vec2(100.0f, -50.0f)));
    // Thirty frames are 0.5 s, half of the move. A small tolerance is needed because the elapsed
    // time is a sum of rounded steps.
    step(30);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(50.0f, -25.0f), 1e-3f));
}

TEST_F(ActionTest, ZeroLengthActionsCompleteInTheFrameTheyStart) {
    Node* node = addNode();
    std::vector<std::string> calls;
    node->runAction(Sequence::create(DelayTime::create(0.0f), CallFunc::create([&] { calls.push_back("a"); }),
                                     MoveTo::create(0.0f, Vec2(7.0f, 7.0f)),
                                     CallFunc::create([&] { calls.push_back("b"); }), nullptr));
    EXPECT_TRUE(calls.empty()) << "nothing runs before the frame";
    // One frame passes through all four parts in order, since none of them uses up time.
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node->getPosition(), Vec2(7.0f, 7.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsStartedByACallbackFinishTheirZeroPartsInThatFrameAndTimeFromTheNext) {
    Node* node = addNode();
    int frame = 0;
    int innerAt = -1;
    int delayedAt = -1;
    // The delay ends in frame 6. The two actions started there show both rules: the instant one
    // still runs in frame 6, and the one with a delay of 30 frames ends in frame 36, so it gets no
    // time from the frame that started it.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->runAction(CallFunc::create([&] { innerAt = frame; }));
                                         node->runAction(Sequence::create(
                                             DelayTime::create(0.5f),
                                             CallFunc::create([&] { delayedAt = frame; }), nullptr));
                                     }),
                                     nullptr));
    for (frame = 1; frame <= 60; ++frame)
        step(1);
    EXPECT_EQ(innerAt, 6) << "the instant action runs in the frame of the callback that started it";
    EXPECT_EQ(delayedAt, 36) << "the delay counts from the frame it was started in";
}

TEST_F(ActionTest, AFinishedRetainedSequenceCanRunAgain) {
    Node* node = addNode();
    int calls = 0;
    // The reference keeps the sequence alive after it has finished and the action manager has let
    // it go; without it the second runAction() could use a deleted object.
    RefPtr<Sequence> kept(Sequence::create(MoveBy::create(0.2f, Vec2(10.0f, 0.0f)),
                                           CallFunc::create([&] { ++calls; }), nullptr));
    node->runAction(kept.get());
    EXPECT_EQ(frameWhen([&] { return calls == 1; }, 1.0f / 60.0f), 12);
    node->runAction(kept.get());
    EXPECT_EQ(frameWhen([&] { return calls == 2; }, 1.0f / 60.0f), 12);
    // A MoveBy starts from where the node is at that moment, so the second run adds another 10 to
    // the first.
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(20.0f, 0.0f), 1e-3f));
}

TEST_F(ActionTest, ARunningActionCannotRunTwice) {
    Node* node = addNode();
    LogCapture log;
    Action* move = MoveBy::create(1.0f, Vec2(10.0f, 0.0f));
    node->runAction(move);
    // The second call is refused with a log message. One object holds one set of progress, so it
    // cannot serve two runs at once.
    node->runAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(log.contains("already running"));
}

TEST_F(ActionTest, ACloneRunsIndependentlyOfItsOriginal) {
    Node* a = addNode();
    Node* b = addNode();
    int calls = 0;
    Sequence* original = Sequence::create(MoveBy::create(0.5f, Vec2(0.0f, 10.0f)),
                                          CallFunc::create([&] { ++calls; }), nullptr);
    a->runAction(original);
    step(15);
    // The clone is taken while the original is half done, yet it starts from its own beginning.
    // After 15 more frames the original is at 10 and the clone at 5.
    b->runAction(original->clone());
    step(15);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(a->getPosition().fuzzyEquals(Vec2(0.0f, 10.0f), 1e-3f));
    EXPECT_TRUE(b->getPosition().fuzzyEquals(Vec2(0.0f, 5.0f), 1e-3f));
    step(15);
    // The clone's callback refers to the same counter as the original's, so both runs add to it.
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionTest, ACallActionHoldsWhatItsFunctionCapturedUntilTheActionGoes) {
    Node* node = addNode();
    RefPtr<Node> held(Node::create());
    // One frame goes by before counting, so that a release put off to the end of a frame is not
    // mistaken for one made by the action.
    step(1);
    const unsigned int before = held->getReferenceCount();
    int calls = 0;
    const std::function<void()> wrapped = [&calls] { ++calls; };
    node->runAction(Sequence::create(CallFunc::create([held, &calls] { calls += held ? 10 : 0; }),
                                     CallFunc::create(wrapped), nullptr));
    // Exactly one more reference: the action keeps a single copy of the captured pointer, and no
    // temporary copy stays behind.
    EXPECT_EQ(held->getReferenceCount(), before + 1);
    step(2);
    // The first function adds 10 and the wrapped one adds 1, so the sum shows that each ran
    // exactly once.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(held->getReferenceCount(), before) << "the ended action let go of its function's captures";
}

struct EndStateCase {
    const char* name;
    // A factory rather than a finished action, because the parameters are built when tests are
    // registered, before a fixture has set up the engine.
    std::function<FiniteTimeAction*()> make;
    // May be empty when the fresh node already suits the case.
    std::function<void(Node*)> prepare;
    std::function<void(const Node*)> check;
};

// Test names show the case, not the bytes.
void PrintTo(const EndStateCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionEndState : public ActionTest, public ::testing::WithParamInterface<EndStateCase> {};

TEST_P(ActionEndState, ReachesItsEndState) {
    const EndStateCase& c = GetParam();
    Node* node = addNode();
    // Calling an empty std::function throws, so the optional step is tested first.
    if (c.prepare) c.prepare(node);
    node->runAction(c.make());
    // Sixty frames are 1 s, longer than the longest case in the table, which takes 0.6 s.
    step(60);
    c.check(node);
}

// Some end values need working out. ScaleBy multiplies, so 0.5 times 2 gives 1. RotateTo treats
// -216 degrees as the same direction as 144 and turns the shorter way, ending at 144, while
// RotateBy keeps two whole turns as 720. The last lambda turns the case name into the test name,
// so names must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionEndState,
    ::testing::Values(
        EndStateCase{
            "MoveBy", [] { return MoveBy::create(0.5f, Vec2(10.0f, -5.0f)); },
            [](Node* n) { n->setPosition(1.0f, 1.0f); },
            [](const Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(11.0f, -4.0f), 1e-4f)); }},
        EndStateCase{"ScaleToXY", [] { return ScaleTo::create(0.5f, 1.1f, 0.8f); }, nullptr,
                     [](const Node* n) {
                         EXPECT_FLOAT_EQ(n->getScaleX(), 1.1f);
                         EXPECT_FLOAT_EQ(n->getScaleY(), 0.8f);
                     }},
        EndStateCase{"ScaleBy", [] { return ScaleBy::create(0.5f, 2.0f); },
                     [](Node* n) { n->setScale(0.5f); },
                     [](const Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 1.0f); }},
        EndStateCase{"FadeInFromCurrent", [] { return FadeIn::create(0.5f); },
                     [](Node* n) { n->setOpacity(100); },
                     [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        EndStateCase{"FadeOut", [] { return FadeOut::create(0.5f); }, nullptr,
                     [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        EndStateCase{"FadeTo", [] { return FadeTo::create(0.3f, 100); }, nullptr,
                     [](const Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        EndStateCase{"RotateToTakesTheShortWay", [] { return RotateTo::create(0.4f, -216.0f); }, nullptr,
                     [](const Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 144.0f); }},
        EndStateCase{"RotateByKeepsWholeTurns", [] { return RotateBy::create(0.5f, 720.0f); }, nullptr,
                     [](const Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 720.0f); }},
        EndStateCase{"TintTo", [] { return TintTo::create(0.5f, 181, 247, 60); }, nullptr,
                     [](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(181, 247, 60)); }},
        EndStateCase{"Place", [] { return Place::create(Vec2(3.0f, 4.0f)); }, nullptr,
                     [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(3.0f, 4.0f)); }},
        EndStateCase{"Hide", [] { return Hide::create(); }, nullptr,
                     [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
        EndStateCase{"Show", [] { return Show::create(); }, [](Node* n) { n->setVisible(false); },
                     [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
        EndStateCase{"SpawnRunsTogether",
                     [] {
                         // The move ends at 0.2 s and the fade at 0.6 s. Both end values are
                         // checked, so the part that finishes early must keep its result while the
                         // other goes on.
                         return Spawn::create(MoveTo::create(0.2f, Vec2(5.0f, 5.0f)), FadeOut::create(0.6f),
                                              nullptr);
                     },
                     nullptr,
                     [](const Node* n) {
                         EXPECT_EQ(n->getPosition(), Vec2(5.0f, 5.0f));
                         EXPECT_EQ(n->getOpacity(), 0);
                     }},
        EndStateCase{
            "VectorSequence",
            [] {
                // The vector knows its own length, so this form takes no closing nullptr, unlike
                // the variadic one.
                return Sequence::create(std::vector<FiniteTimeAction*>{
                    MoveBy::create(0.1f, Vec2(1.0f, 0.0f)), MoveBy::create(0.1f, Vec2(0.0f, 1.0f))});
            },
            nullptr,
            [](const Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(1.0f, 1.0f), 1e-4f)); }}),
    [](const ::testing::TestParamInfo<EndStateCase>& info) { return info.param.name; });

TEST_F(ActionTest, ASequenceAfterASpawnStartsWhenTheLongestPartEnds) {
    Node* node = addNode();
    int calledAt = 0;
    int frame = 0;
    node->runAction(Sequence::create(Spawn::create(DelayTime::create(0.1f), DelayTime::create(0.4f), nullptr),
                                     CallFunc::create([&] { calledAt = frame; }), nullptr));
    for (frame = 1; frame <= 40; ++frame)
        step(1);
    // The spawn lasts as long as its longer delay, 0.4 s or 24 frames; the 0.1 s part does not let
    // the sequence go on early.
    EXPECT_EQ(calledAt, 24);
}

TEST_F(ActionTest, TimeLeftOverCarriesThroughZeroLengthPartsIntoTheNextFrame) {
    Node* node = addNode();
    std::vector<std::pair<char, int>> calls;
    int frame = 0;
    auto note = [&](char name) {
        // The name is captured by value, because the parameter of `note` is gone by the time the
        // callback runs.
        return CallFunc::create([&calls, &frame, name] { calls.emplace_back(name, frame); });
    };
    // 0.12 s cover the first delay in frame 3; the 0.02 s over pass the zero-length parts to the second
    // delay, which then ends in frame 5 rather than 6.
    node->runAction(Sequence::create(DelayTime::create(0.1f), note('a'), DelayTime::create(0.0f),
                                     MoveTo::create(0.0f, Vec2(4.0f, 0.0f)), note('b'),
                                     DelayTime::create(0.1f), note('c'), nullptr));
    for (frame = 1; frame <= 8; ++frame)
        step(1, 0.04f);
    // After frame 3 the second delay already has 0.02 s. Two frames of 0.04 s bring it to 0.1 s in
    // frame 5.
    EXPECT_EQ(calls, (std::vector<std::pair<char, int>>{{'a', 3}, {'b', 3}, {'c', 5}}));
    EXPECT_EQ(node->getPosition(), Vec2(4.0f, 0.0f));
}

TEST_F(ActionTest, LongCompositesKeepTheirOrderAndWaitForTheirLongestPart) {
    Node* node = addNode();
    std::vector<int> order;
    auto note = [&](int n) { return CallFunc::create([&order, n] { order.push_back(n); }); };
    // More parts than a composite keeps in place, by each way of making one.
    Sequence* variadic = Sequence::create(note(1), DelayTime::create(0.1f), note(2), note(3),
                                          DelayTime::create(0.1f), note(4), nullptr);
    // A null inside the list is skipped. In the variadic form above a nullptr marks the end, so
    // the parts after it would be lost.
    ActionList list{note(5), nullptr, DelayTime::create(0.1f), note(6), note(7), note(8), note(9)};
    Sequence* fromList = Sequence::createWithList(std::move(list));
    // A spawn of more than 64 parts whose longest is among the last.
    std::vector<FiniteTimeAction*> parts;
    for (int i = 0; i < 70; ++i)
        parts.push_back(DelayTime::create(i == 68 ? 0.5f : 0.05f));
    Spawn* wide = Spawn::create(parts);
    // The longest part has index 68, so a duration worked out from only the first 64 parts would
    // give 0.05 s.
    EXPECT_FLOAT_EQ(wide->getDuration(), 0.5f);
    int frame = 0;
    int afterWide = 0;
    node->runAction(
        Sequence::create(variadic, fromList, wide, CallFunc::create([&] { afterWide = frame; }), nullptr));
    // At 0.1 s a frame, the three delays of the two sequences end in frame 3 and the spawn's 0.5 s
    // in frame 8.
    for (frame = 1; frame <= 60 && !afterWide; ++frame)
        step(1, 0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(afterWide, 8) << "0.3 s of sequences, then the spawn's 0.5 s";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ACallbackMayStopAndRestartAnotherTargetsActionsWithinTheUpdate) {
    Node* first = addNode();
    Node* second = addNode();
    int stopped = 0;
    int restarted = 0;
    // Starts at a value that cannot result from the stop, so the later check for 0 also proves
    // that the callback ran.
    size_t runningAfterStop = 99;
    first->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                          // Both sequences are due in the same frame, and the node
                                          // added first is updated first. Its callback removes the
                                          // other's actions just before they would be stepped,
                                          // which is the case the action manager has to survive.
                                          second->stopAllActions();
                                          runningAfterStop = second->getNumberOfRunningActions();
                                          second->runAction(CallFunc::create([&] { ++restarted; }));
                                      }),
                                      nullptr));
    second->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++stopped; }), nullptr));
    second->runAction(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)));
    step(8);
    EXPECT_EQ(runningAfterStop, 0u);
    EXPECT_EQ(stopped, 0) << "a removed action is not stepped again";
    EXPECT_EQ(restarted, 1) << "an instant action added by a callback runs in that frame";
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
    // The move needed 60 frames and was removed in the sixth, so the node must not have reached
    // the end.
    EXPECT_LT(second->getPositionX(), 10.0f);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    Node* node = addNode();
    std::vector<int> frames;
    int frame = 0;
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f),
                                        CallFunc::create([&] { frames.push_back(frame); }), nullptr),
                       3));
    for (frame = 1; frame <= 40; ++frame)
        step(1);
    // The period is 6 frames. The loop runs to frame 40, long enough for a fourth round at frame
    // 24 to show up if there were one.
    EXPECT_EQ(frames, (std::vector<int>{6, 12, 18}));
}

TEST_F(ActionTest, RepeatForeverKeepsItsPeriodAndStopsWhenRemoved) {
    Node* node = addNode();
    std::vector<int> frames;
    int frame = 0;
    Action* forever = RepeatForever::create(Sequence::create(
        DelayTime::create(0.25f), CallFunc::create([&] { frames.push_back(frame); }), nullptr));
    forever->setTag(7);
    node->runAction(forever);
    for (frame = 1; frame <= 60; ++frame)
        step(1);
    // Each round is exactly 15 frames; a period that lost or gained time at its restart would
    // drift away from these multiples.
    EXPECT_EQ(frames, (std::vector<int>{15, 30, 45, 60}));
    // The node answers the very object that was passed to runAction(), not a copy.
    EXPECT_EQ(node->getActionByTag(7), forever);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    step(30);
    EXPECT_EQ(frames.size(), 4u);
}

TEST_F(ActionTest, RepeatForeverOfAnInstantActionRunsOncePerFrame) {
    Node* node = addNode();
    int calls = 0;
    // The inner sequence takes no time, so repeating until the frame's time is used up would never
    // end. One round a frame is the limit that prevents this.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }), nullptr)));
    step(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTest, TwoMovesByStack) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, Vec2(10.0f, 0.0f)));
    node->runAction(MoveBy::create(0.5f, Vec2(0.0f, 20.0f)));
    step(30);
    // Both moves change the same position in the same frames. Each has to add its own change to
    // the current position; if each wrote its start plus its progress, the later one would wipe
    // out the other's.
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(10.0f, 20.0f), 1e-3f));
}

TEST_F(ActionTest, RemoveSelfInASequenceRemovesTheNodeAndStopsTheRest) {
    // Holds the node beyond its removal from the scene, so that its parent and its actions can
    // still be examined.
    RefPtr<Node> node(addNode());
    int after = 0;
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create([&] { ++after; }), nullptr));
    step(10);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(after, 0) << "cleanup stopped the sequence";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfOfTheLastReferenceIsSafe) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([&] { ++calls; }), nullptr));
    node->runAction(CallFunc::create([&] { ++calls; }));
    // The scene may hold the last reference, so `node` must not be used after this step. The
    // checks look only at the scene and the counter.
    step(2);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // Neither the rest of the sequence nor the separate action runs once the node is gone.
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, ACallbackMayStopEveryActionOfItsTarget) {
    Node* node = addNode();
    int later = 0;
    // The callback removes the very sequence that is running it. Its remaining part and the second
    // action of the node must both stay unrun.
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++later; }), nullptr));
    node->runAction(CallFunc::create([&] { ++later; }));
    step(3);
    EXPECT_EQ(later, 0);
}

TEST_F(ActionTest, CallFuncNReceivesTheTarget) {
    Node* node = addNode();
    Node* received = nullptr;
    node->runAction(CallFuncN::create([&](Node* n) { received = n; }));
    step(1);
    EXPECT_EQ(received, node);
}

struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    // Below 0 or above 1 for curves that swing past their ends.
    float atHalf;  // expected progress at t = 0.5, within 1e-3
};

// Test names show the case, not the bytes.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EaseCurves : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseCurves, StartAtZeroFollowTheCurveAndEndExactly) {
    const EaseCase& c = GetParam();
    Node* node = addNode();
    // A move over 100 units turns progress into distance: a progress of 0.25 at half time is a
    // position of 25.
    node->runAction(c.wrap(MoveTo::create(1.0f, Vec2(100.0f, 0.0f))));
    step(30);
    // A tolerance of 0.1 units on a way of 100 is the 1e-3 of progress named in EaseCase.
    EXPECT_NEAR(node->getPositionX(), 100.0f * c.atHalf, 0.1f);
    step(30);
    // Exact, although some curves overshoot on the way: the last step must land on the target
    // itself.
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Eases, EaseCurves,
    ::testing::Values(
        EaseCase{"In", [](ActionInterval* a) { return EaseIn::create(a, 2.0f); }, 0.25f},
        EaseCase{"Out", [](ActionInterval* a) { return EaseOut::create(a, 2.0f); }, std::sqrt(0.5f)},
        EaseCase{"InOut", [](ActionInterval* a) { return EaseInOut::create(a, 2.0f); }, 0.5f},
        EaseCase{"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 1.0f - std::sqrt(0.5f)},
        EaseCase{"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, std::sqrt(0.5f)},
        EaseCase{"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        EaseCase{"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.0876975f},
        EaseCase{"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.0876975f},
        EaseCase{"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.5f},
        EaseCase{"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.234375f},
        EaseCase{"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.765625f},
        EaseCase{"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.5f},
        EaseCase{"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, -0.015625f},
        EaseCase{"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 1.015625f},
        EaseCase{"ElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }, 0.5f},
        EaseCase{"ExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.03125f},
        EaseCase{"ExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.96875f},
        EaseCase{"ExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
                 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

TEST_F(ActionTest, AnEasedSequenceStillRunsItsCallbacks) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(EaseSineInOut::create(Sequence::create(MoveBy::create(0.5f, Vec2(10.0f, 0.0f)),
                                                           CallFunc::create([&] { ++calls; }), nullptr)));
    // The move fills 30 frames, and the callback lies at the very end of the eased time, where
    // progress reaches 1. One more frame must not run it a second time.
    step(31);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(10.0f, 0.0f), 1e-3f));
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    // The node has no parent to keep it alive, so the test holds it through the frames before it
    // enters the scene.
    RefPtr<Node> node(Node::create());
    int calls = 0;
    node->runAction(CallFunc::create([&] { ++calls; }));
    // The action is accepted but gets no time while its node is outside the running scene; it is
    // not dropped either, as the run after addChild() shows.
    step(5);
    EXPECT_EQ(calls, 0);
    scene()->addChild(node.get());
    step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, PauseHoldsActionsAndCallbacksUntilResumeAlsoAcrossReentering) {
    Node* node = addNode();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    step(10);
    node->pause();
    // An action added during the pause waits as well and starts from zero on resume.
    node->runAction(MoveBy::create(1.0f, Vec2(0.0f, 60.0f)));
    step(10);
    EXPECT_EQ(ticks, 10);
    // The first move covers 60 units in 60 frames, so 10 frames give 10 units, and the paused
    // frames add nothing.
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(10.0f, 0.0f), 1e-3f));
    // Taken before the removal, because the scene may hold the only other reference to the node.
    RefPtr<Node> keep(node);
    // Without cleanup, the node's actions and scheduled callback stay registered and can continue
    // later.
    node->removeFromParentAndCleanup(false);
    scene()->addChild(node);
    step(10);
    EXPECT_EQ(ticks, 10) << "re-entering does not undo pause";
    node->resume();
    step(10);
    EXPECT_EQ(ticks, 20);
    // After the last 10 frames the first move has run 20 frames in total and the second 10, at one
    // unit a frame each.
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(20.0f, 10.0f), 1e-3f));
}

}  // namespace
}  // namespace engine
