/*
 * Runs particle systems made from a small descriptor through whole frames and checks when they
 * leave the scene. A system is finished once it has stopped emitting and its longest-lived
 * particles have had their time, so removal falls at duration plus longest life. The tests read
 * that moment from the director's frame counter, which gives exact numbers to expect. Reference
 * counts show that a removed system is freed, and the file read counter shows when a descriptor is
 * read again or reused.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/armature/ContentFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using moxiban::testing::ContentFixture;
using moxiban::testing::LogCapture;
using moxiban::testing::TempDir;

// "stars.plist": emits for 0.5 s; particles live up to 0.3 + 0.2 s.
class ParticleSystemTest : public ContentFixture {
protected:
    // The frame (of 1/60 s) in which a child left the scene, or 0.
    unsigned frameOfRemoval(int maxFrames) {
        // Stops at the first drop in the child count. The result is the director's running total,
        // not a count from this call, so callers subtract their own start or expect an absolute
        // frame.
        const size_t children = scene()->getChildrenCount();
        for (int i = 0; i < maxFrames; ++i) {
            step(1);
            if (scene()->getChildrenCount() < children) return director()->getTotalFrames();
        }
        return 0;
    }
};

TEST_F(ParticleSystemTest, AutoRemovedSystemLeavesAfterItsDurationAndLastParticle) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem*)> configure;
        unsigned leavesInFrame;
    };
    // Each sum times 60 gives the frame: (0.3 + 0.5) x 60 = 48. Stopping ends emission at 0 s,
    // which leaves the 0.5 s of particle life, or 30 frames.
    const Case cases[] = {
        {"as described (0.5 s + 0.5 s)", [](ParticleSystem*) {}, 60},
        {"shorter duration (0.3 s + 0.5 s)", [](ParticleSystem* p) { p->setDuration(0.3f); }, 48},
        {"stopped at once (0 s + 0.5 s)", [](ParticleSystem* p) { p->stopSystem(); }, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene holds the only reference: removing itself frees the system, safely.
        const std::int64_t baseline = Ref::liveCount();
        // Read anew for each case, because the counter runs on from the case before.
        unsigned start = director()->getTotalFrames();
        ParticleSystemQuad* stars = ParticleSystemQuad::create("stars.plist");
        ASSERT_NE(stars, nullptr);
        stars->setAutoRemoveOnFinish(true);
        c.configure(stars);
        scene()->addChild(stars, 1000);
        EXPECT_EQ(frameOfRemoval(200) - start, c.leavesInFrame);
        EXPECT_EQ(Ref::liveCount(), baseline);
    }
}

TEST_F(ParticleSystemTest, EndlessSystemRunsUntilStoppedAndAFinishedOneStaysWithoutAutoRemove) {
    ParticleSystem* endless = ParticleSystem::create("stars.plist");
    endless->setDuration(ParticleSystem::DURATION_INFINITY);
    endless->setAutoRemoveOnFinish(true);
    scene()->addChild(endless);
    // 600 frames are 10 s, 20 times the described duration. Stopping then leaves 0.5 s of particle
    // life, so removal comes at 600 + 30 = 630.
    step(600);
    EXPECT_TRUE(endless->isActive());
    endless->stopSystem();
    EXPECT_EQ(frameOfRemoval(100), 630u);

    ParticleSystem* kept = ParticleSystem::create("stars.plist");
    scene()->addChild(kept);
    // Twice the 60 frames it needs. Without auto-remove it keeps its parent, so it can be started
    // again from time 0.
    step(120);
    EXPECT_TRUE(kept->isFinished());
    EXPECT_EQ(kept->getParent(), scene());
    kept->resetSystem();
    EXPECT_TRUE(kept->isActive());
    EXPECT_EQ(kept->getElapsed(), 0.0f);
}

TEST_F(ParticleSystemTest, TimeCountsOnlyWhileRunningAndNotPaused) {
    RefPtr<ParticleSystem> stars(
        ParticleSystem::create("stars.plist"));  // outlives the frames outside the scene
    stars->setAutoRemoveOnFinish(true);
    step(100);  // not in the scene yet
    EXPECT_EQ(stars->getElapsed(), 0.0f);
    scene()->addChild(stars.get());
    step(30);
    stars->pause();
    // These frames count in the director's total but not in the system's time: 100 + 30 + 100 + 30
    // = 260.
    step(100);
    EXPECT_EQ(stars->getParent(), scene());
    stars->resume();
    EXPECT_EQ(frameOfRemoval(100), 260u);  // 30 frames before the pause, 30 after
}

TEST_F(ParticleSystemTest, MissingOrBadDescriptorGivesAnEffectThatEndsAtOnce) {
    TempDir dir;
    // A string where a number belongs and a negative life both end up as 0, so this descriptor
    // behaves like the missing one.
    dir.write("odd.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>duration</key><string>long</string>
<key>particleLifespan</key><real>-2</real></dict></plist>)");
    for (std::string file : {std::string("nothing.plist"), dir.file("odd.plist")}) {
        SCOPED_TRACE(file);
        LogCapture log;
        const std::int64_t baseline = Ref::liveCount();
        ParticleSystem* effect = ParticleSystem::create(file);
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(log.contains(file));
        EXPECT_EQ(effect->getDuration(), 0.0f);
        EXPECT_EQ(effect->getParticleLife(), 0.0f);
        effect->setAutoRemoveOnFinish(true);
        scene()->addChild(effect);
        // With duration and life both 0, one frame is enough to finish, remove and free the
        // effect.
        step(1);
        EXPECT_EQ(scene()->getChildrenCount(), 0u);
        EXPECT_EQ(Ref::liveCount(), baseline);
    }
}

TEST_F(ParticleSystemTest, ADescriptorIsReadOnceUntilTheFilesMayHaveChanged) {
    FileUtils* files = FileUtils::getInstance();
    const size_t reads = files->getReadCount();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ParticleSystem::create("stars.plist")->getDuration(), 0.5f);
    EXPECT_EQ(files->getReadCount(), reads + 1);
    // Purging the file entries drops the kept descriptor too, so the next creation costs a second
    // read.
    files->purgeCachedEntries();
    ParticleSystem::create("stars.plist");
    EXPECT_EQ(files->getReadCount(), reads + 2);
}

TEST_F(ParticleSystemTest, APreloadedDescriptorGivesWhatOneReadOnDemandGives) {
    FileUtils* files = FileUtils::getInstance();
    files->purgeCachedEntries();
    ParticleSystem* onDemand = ParticleSystem::create("stars.plist");
    // Without this second purge the descriptor kept by the creation above would serve, and
    // preload() would have nothing to read.
    files->purgeCachedEntries();
    const size_t reads = files->getReadCount();
    ParticleSystem::preload("stars.plist");
    EXPECT_EQ(files->getReadCount(), reads + 1);
    ParticleSystem* preloaded = ParticleSystem::create("stars.plist");
    EXPECT_EQ(files->getReadCount(), reads + 1) << "made without reading";
    EXPECT_EQ(preloaded->getDuration(), onDemand->getDuration());
    EXPECT_EQ(preloaded->getParticleLife(), onDemand->getParticleLife());

    LogCapture log;
    ParticleSystem::preload("missing.plist");
    EXPECT_EQ(ParticleSystem::create("missing.plist")->getParticleLife(), 0.0f)
        << "a missing one stays missing";
}

}  // namespace
}  // namespace engine
