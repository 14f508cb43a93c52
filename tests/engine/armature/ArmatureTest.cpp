/*
 * Checks how an armature plays movements over engine time: when it completes or loops, which
 * events it sends and what callbacks may do meanwhile. Most tests put an armature in the running
 * scene, start a movement, step frames and compare a list of recorded events. Play only arranges
 * the movement; its START arrives with the next update, so expected frame numbers count from
 * there. The director's frame total supplies those numbers and keeps growing through a test unless
 * the director is reset.
 */
#include "engine/armature/Armature.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ContentFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using moxiban::testing::ContentFixture;
using moxiban::testing::LogCapture;

// The switch has no default, so a compiler can warn when a new event type is not handled; the text
// after it serves values outside the enumeration.
const char* typeName(MovementEventType type) {
    switch (type) {
        case MovementEventType::START:
            return "START";
        case MovementEventType::COMPLETE:
            return "COMPLETE";
        case MovementEventType::LOOP_COMPLETE:
            return "LOOP_COMPLETE";
    }
    return "?";
}

// "test/hero": walk (30 frames, loops; stepLeft at 0 on body, stepRight at 15 on hand), jump (12
// frames; takeOff and dust at 3, land at 11), idle (60, loops, blend 6). "test/spark": burst (20).
class ArmatureTest : public ContentFixture {
protected:
    void SetUp() override {
        // The base must come first: it sets the search path and destroys the data manager, which
        // would discard anything loaded earlier.
        ContentFixture::SetUp();
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("hero_anims.json"));
    }

    // An armature in the running scene whose events are written to `events`, each prefixed with the
    // frame it came in: "12 COMPLETE jump", "3 takeOff body 3 3" (bone, origin and current frame).
    Armature* addArmature(const std::string& name = "test/hero") {
        Armature* armature = Armature::create(name);
        scene()->addChild(armature);
        record(armature);
        return armature;
    }
    // Installs both recorders. The functions are setters, so a test that needs other behaviour
    // replaces them afterwards or passes nullptr to silence one kind of event.
    void record(Armature* armature) {
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                events.push_back(frame() + " " + typeName(type) + " " + id);
            });
        armature->getAnimation()->setFrameEventCallFunc(
            [this](Bone* bone, const std::string& name, int origin, int current) {
                events.push_back(frame() + " " + name + " " + bone->getName() + " " + std::to_string(origin) +
                                 " " + std::to_string(current));
            });
    }
    // The total already includes the frame being run, so an event in the first frame reads 1.
    std::string frame() const { return std::to_string(director()->getTotalFrames()); }

    std::vector<std::string> events;
};

// One playback at a given speed and frame time. Completion depends on elapsed time rather than on
// the number of updates, so both are varied.
struct TimingCase {
    const char* armature;
    const char* movement;
    float speed;
    float dt;
    unsigned completeFrame;  // the first frame whose engine time reaches N / (60 s)
};

TEST_F(ArmatureTest, MovementOfNFramesCompletesAfterNOverSixtyTimesSpeedSeconds) {
    // A movement of N frames lasts N / (60 * speed) seconds. For burst, 20 / (60 * 0.3) is 1.111
    // s, or 66.7 frames at 60 a second, so it completes in frame 67. At speed 0.5 it lasts 0.667
    // s, which is 16 frames at 24 a second.
    const TimingCase cases[] = {
        {"test/hero", "jump", 1.0f, 1.0f / 60, 12},    // 0.2 s
        {"test/hero", "jump", 0.5f, 1.0f / 60, 24},    // 0.4 s
        {"test/hero", "jump", 0.4f, 1.0f / 60, 30},    // 0.5 s
        {"test/spark", "burst", 0.5f, 1.0f / 24, 16},  // 0.667 s at 24 frames a second
        {"test/spark", "burst", 0.3f, 1.0f / 60, 67},  // 1.111 s
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " at speed " + std::to_string(c.speed));
        // Brings the frame total back to zero, so that every case expects START in frame 1. A new
        // scene is needed before an armature can be added.
        director()->reset();
        director()->runWithScene(Scene::create());
        events.clear();
        Armature* armature = addArmature(c.armature);
        armature->getAnimation()->setFrameEventCallFunc(nullptr);
        armature->getAnimation()->setSpeedScale(c.speed);
        armature->getAnimation()->play(c.movement);
        // Stops one frame short of the end to show that completion does not come early; the five
        // further frames then show that it comes once.
        step(static_cast<int>(c.completeFrame) - 1, c.dt);
        EXPECT_TRUE(armature->getAnimation()->isPlaying());
        step(5, c.dt);
        std::string complete = std::to_string(c.completeFrame) + " COMPLETE " + c.movement;
        EXPECT_EQ(events, (std::vector<std::string>{std::string("1 START ") + c.movement, complete}));
        EXPECT_FALSE(armature->getAnimation()->isPlaying());
        EXPECT_TRUE(armature->getAnimation()->isComplete());
        // A finished movement rests on its last frame, counted from zero: 11 for the 12 frames of
        // jump.
        EXPECT_EQ(armature->getAnimation()->getCurrentFrameIndex(),
                  armature->getAnimation()->getRawDuration() - 1);
    }
}

TEST_F(ArmatureTest, LoopFlagComesFromTheDataUnlessPlayOverridesIt) {
    Armature* walker = addArmature();
    walker->getAnimation()->setFrameEventCallFunc(nullptr);
    walker->getAnimation()->play("walk");
    // Three cycles of 30 frames and 5 more, which leaves the playhead at index 5.
    step(95);
    EXPECT_EQ(events, (std::vector<std::string>{"1 START walk", "30 LOOP_COMPLETE walk",
                                                "60 LOOP_COMPLETE walk", "90 LOOP_COMPLETE walk"}));
    EXPECT_TRUE(walker->getAnimation()->isPlaying());
    EXPECT_EQ(walker->getAnimation()->getCurrentFrameIndex(), 5);

    events.clear();
    // The third argument overrides the loop flag of the data: 0 makes the looping walk play once.
    // Starting in frame 96, its 30 frames end in frame 125.
    walker->getAnimation()->play("walk", -1, 0);
    step(40);
    EXPECT_EQ(events, (std::vector<std::string>{"96 START walk", "125 COMPLETE walk"}));

    events.clear();
    // The value 1 does the reverse and loops a movement that the data plays once. After 135 frames
    // it starts in 136 and wraps every 12 frames, in 147 and 159.
    walker->getAnimation()->play("jump", -1, 1);
    step(24);
    EXPECT_EQ(events, (std::vector<std::string>{"136 START jump", "147 LOOP_COMPLETE jump",
                                                "159 LOOP_COMPLETE jump"}));
}

TEST_F(ArmatureTest, FrameEventsFireInOrderWhenThePlayheadReachesTheirFrame) {
    Armature* hero = addArmature();
    hero->getAnimation()->play("jump");
    // The 12 frames of the movement and one more, to show that nothing follows COMPLETE.
    step(13);
    EXPECT_EQ(events, (std::vector<std::string>{"1 START jump", "3 takeOff body 3 3", "3 dust hand 3 3",
                                                "11 land body 11 11", "12 COMPLETE jump"}));

    // One long frame passes several events: they still come in order, before the end.
    events.clear();
    hero->getAnimation()->play("jump");
    // Half a second is worth 30 frames, more than the 12 of jump. The playhead therefore stops at
    // its last frame, and the earlier events report 11 as the current frame beside their own
    // origin of 3.
    step(1, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"14 START jump", "14 takeOff body 3 11", "14 dust hand 3 11",
                                                "14 land body 11 11", "14 COMPLETE jump"}));

    // A loop fires its events again each cycle.
    events.clear();
    hero->getAnimation()->play("walk");
    // The first update already moves the playhead to 1, yet the event at frame 0 still fires, with
    // current frame 1. The 30th update, in frame 44, wraps to 0: LOOP_COMPLETE comes first, then
    // stepLeft of the new cycle.
    step(31);
    EXPECT_EQ(events,
              (std::vector<std::string>{"15 START walk", "15 stepLeft body 0 1", "29 stepRight hand 15 15",
                                        "44 LOOP_COMPLETE walk", "44 stepLeft body 0 0"}));
}

TEST_F(ArmatureTest, PausedOrDetachedArmatureKeepsItsFrameAndGoesOnWhereItStopped) {
    // A way to stop an armature and the matching way to let it go on. The same timing checks run
    // for each pair.
    struct FreezeCase {
        const char* name;
        std::function<void(Armature*)> freeze;
        std::function<void(Armature*)> thaw;
    };
    const FreezeCase cases[] = {
        {"node pause", [](Armature* a) { a->pause(); }, [](Armature* a) { a->resume(); }},
        {"animation pause", [](Armature* a) { a->getAnimation()->pause(); },
         [](Armature* a) { a->getAnimation()->resume(); }},
        {"re-parented",
         [](Armature* a) {
             // Leaving the parent gives up the scene's reference, so this extra one keeps the
             // armature alive while it is detached.
             a->retain();
             a->removeFromParent();
         },
         [this](Armature* a) {
             Node* holder = Node::create();
             scene()->addChild(holder);
             holder->addChild(a);
             // Given back only after the new parent has taken the armature, or it could be
             // destroyed in between.
             a->release();
         }},
    };
    for (const FreezeCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Armature* hero = addArmature();
        hero->getAnimation()->setFrameEventCallFunc(nullptr);
        hero->getAnimation()->play("jump");
        step(5);
        // Five of the 12 frames are played at this point. The 100 frozen frames must not count, so
        // the remaining 7 put COMPLETE at this number plus 107.
        unsigned frozenAt = director()->getTotalFrames();
        c.freeze(hero);
        step(100);
        EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 5);
        EXPECT_EQ(events.size(), 1u);  // START only
        c.thaw(hero);
        step(7);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1], std::to_string(frozenAt + 107) + " COMPLETE jump");
        // Clears the scene of this armature before the next case adds its own.
        hero->removeFromParent();
    }
}

TEST_F(ArmatureTest, CallbacksMayRemoveAndReleaseTheArmature) {
    // Taken before any armature exists here, so returning to this number shows that the armature
    // and everything it owned are gone.
    const std::int64_t baseline = Ref::liveCount();
    {
        // An owner holds one reference, as a game object does, and drops it on COMPLETE.
        Armature* hero = addArmature();
        // Balanced by the release in the callback. After COMPLETE the armature no longer exists,
        // and the enclosing block keeps the pointer from being used by later code.
        hero->retain();
        hero->getAnimation()->setFrameEventCallFunc(nullptr);
        hero->getAnimation()->setMovementEventCallFunc(
            [this](Armature* a, MovementEventType type, const std::string& id) {
                events.push_back(std::string(typeName(type)) + " " + id);
                // START must leave the armature alone, or the references would be dropped before
                // the movement had run.
                if (type != MovementEventType::COMPLETE) return;
                a->removeFromParent();
                a->release();
            });
        hero->getAnimation()->play("jump");
    }
    step(20);
    EXPECT_EQ(events, (std::vector<std::string>{"START jump", "COMPLETE jump"}));
    EXPECT_EQ(Ref::liveCount(), baseline);

    // Removed by a frame event in the middle of a long frame: the rest of that frame is skipped.
    events.clear();
    Armature* hero = addArmature();
    hero->retain();
    step(1);  // the owner's is the only reference left besides the scene's
    // Only the frame event function is replaced; the recorder still notes START. The release must
    // happen once, so a second event reaching this callback would drop a reference nobody holds.
    hero->getAnimation()->setFrameEventCallFunc([this](Bone* bone, const std::string& name, int, int) {
        events.push_back(name);
        Armature* a = bone->getArmature();
        a->removeFromParent();
        a->release();
    });
    hero->getAnimation()->play("jump");
    // This long frame passes takeOff, dust, land and the end of the movement. Only takeOff may be
    // seen, because the armature is gone once its callback returns.
    step(1, 0.5f);
    step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"22 START jump", "takeOff"}));
    EXPECT_EQ(Ref::liveCount(), baseline);
}

TEST_F(ArmatureTest, CallbackMayChainMovementsAndReplaceItself) {
    Armature* hero = addArmature();
    hero->getAnimation()->setFrameEventCallFunc(nullptr);
    hero->getAnimation()->setMovementEventCallFunc(
        [this](Armature* a, MovementEventType type, const std::string& id) {
            events.push_back(frame() + " " + typeName(type) + " " + id);
            if (type != MovementEventType::COMPLETE) return;
            // The function removes itself while it is still running, and the animation has to cope
            // with that. It also explains why no START for idle is recorded.
            a->getAnimation()->setMovementEventCallFunc(nullptr);
            a->getAnimation()->play("idle");
        });
    hero->getAnimation()->play("jump");
    // COMPLETE comes in frame 12, and idle then advances in frames 13 and 14, which gives index 2.
    step(14);
    EXPECT_EQ(events, (std::vector<std::string>{"1 START jump", "12 COMPLETE jump"}));
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "idle");
    EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 2);  // idle started in frame 13
    // Play was given only a name, so the blend length and the loop flag come from the data.
    EXPECT_EQ(hero->getAnimation()->getDurationTo(), 6);
    EXPECT_TRUE(hero->getAnimation()->isLoop());
}

TEST_F(ArmatureTest, MissingMovementOrDataCompletesAtTheNextUpdateWithOneLogLine) {
    Armature* hero = addArmature();
    {
        LogCapture log;
        // An unknown name is logged at the call, but no event is sent from inside play; START and
        // COMPLETE follow together in the next update, so a caller waiting for the end is still
        // released.
        hero->getAnimation()->play("vanish");
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("vanish"));
    }
    EXPECT_TRUE(events.empty());
    step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"1 START vanish", "1 COMPLETE vanish"}));

    LogCapture log;
    events.clear();
    // An unknown armature name still gives a usable object: no data, no bones, no movements. Its
    // animation data can be queried without a null check, as the lookup of "appear" shows.
    Armature* ghost = addArmature("test/nobody");
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(log.contains("test/nobody"));
    EXPECT_EQ(ghost->getArmatureData(), nullptr);
    EXPECT_EQ(ghost->getAnimation()->getMovementCount(), 0);
    EXPECT_EQ(ghost->getAnimation()->getAnimationData()->getMovement("appear"), nullptr);
    EXPECT_EQ(ghost->getBone("body"), nullptr);
    ghost->getAnimation()->play("appear");
    step(1);
    // No movement has this index, so both events carry an empty name, which is why the expected
    // texts end in a space.
    ghost->getAnimation()->playWithIndex(0);
    step(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"2 START appear", "2 COMPLETE appear", "3 START ", "3 COMPLETE "}));
}

TEST_F(ArmatureTest, GotoAndPlayContinuesFromTheFrameAndGotoAndPausePausesThere) {
    Armature* hero = addArmature();
    hero->getAnimation()->play("walk");
    step(10);
    ASSERT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 10);

    // A copy started from the original's frame: the rest of the cycle, with the events still ahead.
    hero->getAnimation()->setMovementEventCallFunc(nullptr);
    hero->getAnimation()->setFrameEventCallFunc(nullptr);
    events.clear();
    Armature* copy = addArmature();
    copy->getAnimation()->play("walk");
    // The jump to frame 10 comes before the first update, and START is sent all the same. From
    // here the playhead matches the frame number: stepRight fires in frame 15, while stepLeft at 0
    // lies behind and waits for the wrap in frame 30.
    copy->getAnimation()->gotoAndPlay(hero->getAnimation()->getCurrentFrameIndex());
    step(21);
    EXPECT_EQ(events, (std::vector<std::string>{"11 START walk", "15 stepRight hand 15 15",
                                                "30 LOOP_COMPLETE walk", "30 stepLeft body 0 0"}));
    EXPECT_EQ(copy->getAnimation()->getCurrentFrameIndex(), hero->getAnimation()->getCurrentFrameIndex());

    LogCapture log;
    // The ten frames that follow must leave the playhead at 20.
    copy->getAnimation()->gotoAndPause(20);
    step(10);
    EXPECT_EQ(copy->getAnimation()->getCurrentFrameIndex(), 20);
    EXPECT_TRUE(copy->getAnimation()->isPause());
    // Walk has frames 0 to 29, so 30 is just outside. The request is logged and the playhead stays
    // where it was.
    copy->getAnimation()->gotoAndPlay(30);
    EXPECT_TRUE(log.contains("gotoAndPlay(30)"));
    EXPECT_EQ(copy->getAnimation()->getCurrentFrameIndex(), 20);
    copy->getAnimation()->resume();
    step(1);
    EXPECT_EQ(copy->getAnimation()->getCurrentFrameIndex(), 21);
}

TEST_F(ArmatureTest, StopEndsWithoutCompleteAndKeepsTheMovement) {
    Armature* hero = addArmature();
    hero->getAnimation()->setFrameEventCallFunc(nullptr);
    // Indexes count from zero in the order of the data, walk, jump, idle, so 1 is jump.
    hero->getAnimation()->playWithIndex(1);
    step(4);
    hero->getAnimation()->stop();
    // More than enough frames for jump to finish, had it not been stopped after four.
    step(30);
    EXPECT_EQ(events, (std::vector<std::string>{"1 START jump"}));
    EXPECT_FALSE(hero->getAnimation()->isPlaying());
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "jump");
    EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 4);

    LogCapture log;
    // A negative speed is logged and stored as zero, so the playhead cannot run backwards.
    hero->getAnimation()->setSpeedScale(-1.0f);
    EXPECT_TRUE(log.contains("speed scale"));
    EXPECT_EQ(hero->getAnimation()->getSpeedScale(), 0.0f);
}

TEST_F(ArmatureTest, ArmatureTakesNameSizeBonesAndMovementsFromItsData) {
    Armature* hero = Armature::create("test/hero");
    EXPECT_EQ(hero->getName(), "test/hero");
    EXPECT_EQ(hero->getContentSize(), Size(100, 200));
    ASSERT_NE(hero->getBone("hand"), nullptr);
    // The link back to the owner is what lets a frame event callback, which receives just a bone,
    // reach the armature.
    EXPECT_EQ(hero->getBone("hand")->getArmature(), hero);
    EXPECT_EQ(hero->getAnimation()->getMovementCount(), 3);
    // The order is that of the data and not alphabetical, and playWithIndex depends on it.
    EXPECT_EQ(hero->getAnimation()->getAnimationData()->getMovementNames(),
              (std::vector<std::string>{"walk", "jump", "idle"}));
    EXPECT_EQ(hero->getAnimation()->getAnimationData()->getMovement("jump")->duration, 12);
    // An armature that lists no bones has one, for its frame events.
    EXPECT_NE(Armature::create("test/spark")->getBone("root"), nullptr);
}

}  // namespace
}  // namespace engine
