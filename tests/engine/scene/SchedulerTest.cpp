/*
 * Checks when and in what order scheduled callbacks and actions run, by feeding them frames of
 * known length and comparing what they recorded. Most tests own a Scheduler or ActionManager and
 * call its update() themselves; the node tests at the end go through the fixture's scene instead.
 * Within one update the priority callbacks run first, lowest number first, and the timers follow.
 * Changes made from inside a callback are the delicate part: removals take hold at once, while
 * newly scheduled targets wait for the next update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include <string>
#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using moxiban::testing::EngineFixture;

constexpr float kFrame = 1.0f / 60.0f;

// A target that records its updates.
struct Recorder {
    // Not owned, so the vector must outlive the scheduled updates. Recorders share one log, which
    // is what makes their relative order visible.
    std::vector<std::string>* log;
    std::string name;
    void update(float) { log->push_back(name); }
};

TEST(PrivateClock, AdvancesOnlyWhenItsOwnerTicksIt) {
    Director::getInstance()->reset();
    // The object starts with a reference of its own and RefPtr adds another; release() drops the
    // first, so that the RefPtr alone decides when it goes. The other tests here do the same.
    RefPtr<Scheduler> scheduler(new Scheduler());
    scheduler->release();
    RefPtr<ActionManager> actions(new ActionManager());
    actions->release();
    // This is the manager's only source of time: it moves when this scheduler is updated and not
    // with the director.
    scheduler->scheduleUpdate(actions.get(), 0, false);

    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int calledAt = 0;
    int tick = 0;
    actions->addAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { calledAt = tick; }), nullptr), node,
        false);

    // 100 frames are about 1.67 s, well past the 0.5 s delay, so an action still running
    // afterwards shows that none of this time reached the manager.
    for (int i = 0; i < 100; ++i)
        Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(calledAt, 0) << "the director's frames do not move a private clock";
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(node), 1u);

    // The callback captures tick by reference and so records the update it ran in: 0.5 s at 1/60 s
    // each is update 30.
    for (tick = 1; tick <= 40; ++tick)
        scheduler->update(kFrame);
    EXPECT_EQ(calledAt, 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "the node's own manager is the global one";
    Director::getInstance()->reset();
}

TEST(PrivateClock, RunsActionsOnTargetsOutsideAnyScene) {
    RefPtr<ActionManager> actions(new ActionManager());
    actions->release();
    RefPtr<Node> loose(Node::create());
    actions->addAction(MoveTo::create(0.1f, Vec2(10.0f, 0.0f)), loose.get(), false);
    // 0.1 s is 6 frames, so the last of these updates brings the move to its end although no scene
    // holds the node.
    for (int i = 0; i < 6; ++i)
        actions->update(kFrame);
    EXPECT_EQ(loose->getPosition(), Vec2(10.0f, 0.0f));
    Director::getInstance()->reset();
}

TEST(PrivateClock, PausedTargetsWaitAndActionsRemovedByACallbackAreNotStepped) {
    RefPtr<ActionManager> actions(new ActionManager());
    actions->release();
    RefPtr<Node> a(Node::create()), b(Node::create()), c(Node::create());
    int bCalls = 0;
    // Targets are stepped in the order they were added, so a's callback empties b before b has its
    // turn. After this update a's action is done and b's is removed, which leaves c's move as the
    // one still running.
    actions->addAction(CallFunc::create([&] { actions->removeAllActionsFromTarget(b.get()); }), a.get(),
                       false);
    actions->addAction(CallFunc::create([&] { ++bCalls; }), b.get(), false);
    actions->addAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)), c.get(), false);
    actions->update(kFrame);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(actions->getNumberOfRunningActions(), 1u);

    // The returned list names the targets this call paused, to be handed back to resumeTargets().
    // Only c still has an action, so only c is in it.
    std::vector<Node*> paused = actions->pauseAllRunningActions();
    EXPECT_EQ(paused, (std::vector<Node*>{c.get()}));
    for (int i = 0; i < 10; ++i)
        actions->update(kFrame);
    // 60 units per second make 1 unit a frame: the update before the pause counts, the 10 during
    // it do not, and the one after resuming brings 2.
    EXPECT_TRUE(c->getPosition().fuzzyEquals(Vec2(1.0f, 0.0f), 1e-3f));
    actions->resumeTargets(paused);
    EXPECT_FALSE(actions->isTargetPaused(c.get()));
    actions->update(kFrame);
    EXPECT_TRUE(c->getPosition().fuzzyEquals(Vec2(2.0f, 0.0f), 1e-3f));
    Director::getInstance()->reset();
}

TEST(PrivateClock, AManagerGoneWithRunningActionsLeavesNothingToTheNext) {
    RefPtr<Node> first(Node::create()), second(Node::create());
    {
        // The inner block destroys this manager before the next one is built. Its action repeats
        // forever, so it is certain to be still running at that point.
        RefPtr<ActionManager> gone(new ActionManager());
        gone->release();
        gone->addAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1.0f, 0.0f))), first.get(), false);
        gone->update(kFrame);
    }
    RefPtr<ActionManager> next(new ActionManager());
    next->release();
    // Added paused, so the update below must not use up any of its 0.1 s; after resuming it still
    // needs its full 6 frames.
    next->addAction(MoveBy::create(0.1f, Vec2(6.0f, 0.0f)), second.get(), true);
    EXPECT_TRUE(next->isTargetPaused(second.get()));
    EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(next->getNumberOfRunningActionsInTarget(first.get()), 0u);
    next->update(kFrame);
    EXPECT_EQ(second->getPosition(), Vec2(0.0f, 0.0f));
    next->resumeTarget(second.get());
    for (int i = 0; i < 6; ++i)
        next->update(kFrame);
    EXPECT_EQ(second->getPosition(), Vec2(6.0f, 0.0f));
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
    Director::getInstance()->reset();
}

TEST(SchedulerOrder, UpdatesRunByPriorityThenArrivalAndTimersAfter) {
    Scheduler scheduler;
    std::vector<std::string> log;
    Recorder late{&log, "p5"}, early{&log, "p-1"}, zeroA{&log, "p0a"}, zeroB{&log, "p0b"};
    // Scheduled out of order on purpose: priority 5 arrives first yet runs last of the updates,
    // and the two at 0 keep their order of arrival. The timer belongs to the first target and
    // still waits for all four updates.
    scheduler.scheduleUpdate(&late, 5, false);
    scheduler.schedule([&](float) { log.push_back("timer"); }, &late, 0.0f, false, "t");
    scheduler.scheduleUpdate(&zeroA, 0, false);
    scheduler.scheduleUpdate(&early, -1, false);
    scheduler.scheduleUpdate(&zeroB, 0, false);
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"p-1", "p0a", "p0b", "p5", "timer"}));
}

struct TimerCase {
    const char* name;
    // Seconds between runs; 0 means a run in each frame.
    float interval;
    // Runs after the first, so 2 gives three runs in all and 0 gives one.
    unsigned int repeat;
    // When not 0, it takes the place of the interval before the first run; it is not added to it.
    float delay;
    std::vector<int> frames;  // frames (1-based, 1/60 s each) in which the callback runs, over 60
};

// Test names show the case, not the bytes.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerSchedule : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerSchedule, FiresAtItsTimes) {
    const TimerCase& c = GetParam();
    Scheduler scheduler;
    int target = 0;
    int frame = 0;
    std::vector<int> fired;
    // Captures frame by reference, so each run notes the loop's current value.
    scheduler.schedule([&](float) { fired.push_back(frame); }, &target, c.interval, c.repeat, c.delay, false,
                       "k");
    for (frame = 1; frame <= 60; ++frame)
        scheduler.update(kFrame);
    EXPECT_EQ(fired, c.frames);
    // A timer that has used up its repeats is forgotten by the scheduler without being
    // unscheduled; after 60 frames only the endless one is left.
    EXPECT_EQ(scheduler.isScheduled("k", &target), c.repeat == REPEAT_FOREVER);
}

// Seconds times 60 give the frames. "DelayThenInterval" first runs at 0.2 s, frame 12, and once
// more 0.5 s later, at 12 + 30 = 42. "EveryFrameAfterADelay" starts at frame 30 and has 3 repeats,
// so it ends at 33.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerSchedule,
    ::testing::Values(TimerCase{"IntervalWithRepeat", 0.1f, 2, 0.0f, {6, 12, 18}},
                      TimerCase{"Once", 0.0f, 0, 0.25f, {15}},
                      TimerCase{"DelayThenInterval", 0.5f, 1, 0.2f, {12, 42}},
                      TimerCase{"EveryFrameAfterADelay", 0.0f, 3, 0.5f, {30, 31, 32, 33}},
                      TimerCase{"Forever", 0.25f, REPEAT_FOREVER, 0.0f, {15, 30, 45, 60}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

TEST(SchedulerTimers, ALongFrameRunsEveryPeriodItCovers) {
    Scheduler scheduler;
    int target = 0;
    std::vector<float> covered;
    scheduler.schedule([&](float dt) { covered.push_back(dt); }, &target, 0.1f, false, "k");
    // 0.35 s covers three periods of 0.1 s and leaves 0.05 s. The next 0.05 s fills that up to a
    // fourth period.
    scheduler.update(0.35f);
    EXPECT_EQ(covered.size(), 3u);
    scheduler.update(0.05f);
    EXPECT_EQ(covered.size(), 4u) << "the remainder carries over";
}

TEST(SchedulerChanges, AddingAndRemovingDuringAnUpdateIsSafe) {
    Scheduler scheduler;
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0;
    scheduler.schedule(
        [&](float) {
            // The callback removes a timer whose turn is still to come, adds a new one and removes
            // itself while running. So b never runs, c first runs in the next update, and a is
            // gone by then.
            log.push_back("a");
            scheduler.unschedule("b", &b);
            scheduler.schedule([&](float) { log.push_back("c"); }, &c, 0.0f, false, "c");
            scheduler.unschedule("a", &a);
        },
        &a, 0.0f, false, "a");
    scheduler.schedule([&](float) { log.push_back("b"); }, &b, 0.0f, false, "b");
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST(SchedulerChanges, UpdatesScheduledDuringAnUpdateJoinByPriorityFromTheNext) {
    Scheduler scheduler;
    std::vector<std::string> log;
    Recorder early{&log, "p-5"}, late{&log, "p9"}, dropped{&log, "dropped"};
    int host = 0;
    bool first = true;
    scheduler.scheduleUpdateCallback(
        [&](float) {
            log.push_back("p0");
            if (!first) return;
            first = false;
            // Priority 9 would come after the running callback, yet it too waits for the next
            // update, so the outcome does not depend on where a newcomer sorts. The one dropped
            // before that update never runs.
            scheduler.scheduleUpdate(&late, 9, false);
            scheduler.scheduleUpdate(&early, -5, false);
            // Already scheduled (and not yet running): the first stays.
            scheduler.scheduleUpdate(&early, 3, false);
            scheduler.scheduleUpdate(&dropped, 1, false);
            scheduler.unscheduleUpdate(&dropped);
        },
        &host, 0, false);
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"p0"}));
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"p0", "p-5", "p0", "p9"}));
    scheduler.unscheduleAll();
    scheduler.update(kFrame);
    EXPECT_EQ(log.size(), 4u);
}

TEST(SchedulerChanges, ASpentTimerMayScheduleItsKeyAgain) {
    Scheduler scheduler;
    int target = 0;
    int runs = 0;
    std::function<void(float)> again = [&](float) {
        // Repeat 0 means the timer is spent when its callback runs, so the same key is free to be
        // scheduled again and is not taken for a duplicate. Runs stop at 3 although 5 updates are
        // made.
        if (++runs < 3) scheduler.schedule(again, &target, 0.0f, 0, 0.0f, false, "once");
    };
    scheduler.schedule(again, &target, 0.0f, 0, 0.0f, false, "once");
    for (int i = 0; i < 5; ++i)
        scheduler.update(kFrame);
    EXPECT_EQ(runs, 3);
}

TEST(SchedulerPause, APausedTargetSkipsItsUpdatesAndTimersUntilResumed) {
    Scheduler scheduler;
    std::vector<std::string> log;
    Recorder recorder{&log, "u"};
    scheduler.scheduleUpdate(&recorder, 0, true);
    // Asks for a running timer, but the target was scheduled as paused above, and pausing belongs
    // to the target as a whole.
    scheduler.schedule([&](float) { log.push_back("t"); }, &recorder, 0.0f, false, "t");
    EXPECT_TRUE(scheduler.isTargetPaused(&recorder)) << "the new timer took the target's state";
    scheduler.update(kFrame);
    EXPECT_TRUE(log.empty());
    scheduler.resumeTarget(&recorder);
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"u", "t"}));
    scheduler.pauseTarget(&recorder);
    scheduler.update(kFrame);
    EXPECT_EQ(log.size(), 2u);
    // The pause goes with the last entry: an unknown target does not count as paused.
    scheduler.unscheduleAllForTarget(&recorder);
    EXPECT_FALSE(scheduler.isTargetPaused(&recorder));
}

// Entries and targets that went are kept and filled again: nothing of the old one may show.
TEST(SchedulerReuse, ATargetScheduledAfterAnotherWentTakesNothingOfIt) {
    Scheduler scheduler;
    std::vector<std::string> log;
    Recorder gone{&log, "gone"};
    Recorder early{&log, "early"};
    Recorder late{&log, "late"};
    auto held = std::make_shared<int>(0);
    // The lambda's copy of held raises its count to 2, so a count of 1 after unscheduling proves
    // that the callback itself was destroyed. Priority 5 and the pause are the other traces that
    // must not reach the next target.
    scheduler.scheduleUpdateCallback([held, &log](float) { log.push_back("held"); }, &gone, 5, false);
    scheduler.pauseTarget(&gone);
    scheduler.unscheduleAllForTarget(&gone);
    EXPECT_EQ(held.use_count(), 1) << "a kept entry lets go of what its callback held";

    scheduler.scheduleUpdate(&late, 1, false);
    scheduler.scheduleUpdate(&early, -1, false);
    EXPECT_FALSE(scheduler.isTargetPaused(&late)) << "a kept target's pause is not handed on";
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "late"})) << "by their own priorities";

    scheduler.unscheduleUpdate(&early);
    // Priority 2 now sorts early behind late, which has 1; had the old -1 survived, the last line
    // of the log would come out the other way round.
    scheduler.scheduleUpdate(&early, 2, true);
    log.clear();
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"late"})) << "scheduled again, paused as asked";
    scheduler.resumeTarget(&early);
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "late", "early"})) << "and after the others";
}

class NodeScheduling : public EngineFixture {};

TEST_F(NodeScheduling, ScheduleUpdateCallsTheNodesUpdateEveryFrame) {
    struct Counter : Node {
        int updates = 0;
        float total = 0.0f;
        void update(float dt) override {
            ++updates;
            total += dt;
        }
    };
    // Made with new, so autorelease() hands over that first reference and the scene keeps the node
    // alive from addChild() on.
    auto* counter = new Counter();
    counter->autorelease();
    scene()->addChild(counter);
    counter->scheduleUpdate();
    // 12 frames of 1/24 s add up to 0.5 s, with a tolerance for the rounding of the float sum.
    step(12, 1.0f / 24.0f);
    EXPECT_EQ(counter->updates, 12);
    EXPECT_NEAR(counter->total, 0.5f, 1e-5f);
    counter->unscheduleUpdate();
    step(3);
    EXPECT_EQ(counter->updates, 12);
}

TEST_F(NodeScheduling, ScheduleOnceRunsAfterItsDelayAndIsGone) {
    Node* node = Node::create();
    scene()->addChild(node);
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "once");
    EXPECT_TRUE(node->isScheduled("once"));
    // 29 frames are about 0.483 s, just short of the delay; the 30th completes it.
    step(29);
    EXPECT_EQ(calls, 0);
    step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(NodeScheduling, RemovingWithCleanupDropsCallbacksAndActionsOfTheSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    int calls = 0;
    child->schedule([&](float) { ++calls; }, "tick");
    child->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    step(1);
    // Removing the parent lets go of the whole subtree, so the child needs an owner of its own to
    // be asked about afterwards.
    RefPtr<Node> keep(child);
    parent->removeFromParent();
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    step(5);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
