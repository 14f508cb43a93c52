/*
 * Steps the preloader frame by frame and compares what the engine's caches hold with a fixed
 * timetable. Jobs run one at a time, images first, then sheets, then armatures; images and
 * armatures load asynchronously and keep the preloader busy until they answer, while sheets are
 * done within their step. The callbacks write the progress and the number of completions into the
 * fixture, which the tests read after stepping. Further tests cover the background, an empty
 * queue, failed loads and a stop during a load.
 */
#include "game/frontend/menu/PreloaderManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/utils/ConnectionStateManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempSearchPath.h"

namespace {

using managers::PreloaderManager;

// The smallest sheet that loads: a single frame of 10 by 10.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict><key>f.png</key><dict><key>frame</key>
<string>{{0,0},{10,10}}</string></dict></dict></dict></plist>)";
// NAME is replaced for each file, so that the two armatures do not share one name.
const char* const kArmature =
    R"({"armatures": [{"name": "NAME", "movements": [{"name": "idle", "duration": 10}]}]})";

class PreloaderManagerTest : public moxiban::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The images are not real pictures: a JSON file beside the image's name gives its size,
        // which is enough for the load to succeed here.
        for (const char* image : {"i1.png", "i2.png"})
            files.write(std::string(image) + ".json", R"({"width": 8, "height": 8})");
        for (const char* sheet : {"s1.plist", "s2.plist"})
            files.write(sheet, kSheet);
        for (std::string armature : {"a1", "a2"}) {
            std::string descriptor = kArmature;
            descriptor.replace(descriptor.find("NAME"), 4, armature);
            files.write(armature + ".json", descriptor);
        }
    }
    void TearDown() override {
        // The background flag lives in this singleton; without the reset a test that sets it could
        // stop the preloader of the next one.
        managers::ConnectionStateManager::destroyInstance();
        EngineFixture::TearDown();
    }

    // A started preloader holding two jobs of each kind; its completions are counted.
    engine::RefPtr<PreloaderManager> queued() {
        // The order of adding matches the order of loading. The callbacks capture the fixture,
        // which outlives the preloader each test holds.
        engine::RefPtr<PreloaderManager> preloader = PreloaderManager::create();
        preloader->addImage("i1.png");
        preloader->addImage("i2.png");
        preloader->addSpriteFrames("s1.plist", "s1.png");
        preloader->addSpriteFrames("s2.plist", "s2.png");
        preloader->addArmature("a1.json");
        preloader->addArmature("a2.json");
        preloader->start([this](float fraction) { fractions.push_back(fraction); },
                         [this] { ++completions; });
        return preloader;
    }

    // What has been loaded so far, one letter a job: "I" image, "S" sheet, "A" armature ("-" not yet).
    static std::string loaded() {
        auto* textures = engine::Director::getInstance()->getTextureCache();
        auto* sheets = engine::SpriteFrameCache::getInstance();
        auto* armatures = engine::ArmatureDataManager::getInstance();
        std::string state;
        for (const char* image : {"i1.png", "i2.png"})
            state += textures->getTextureForKey(image) ? 'I' : '-';
        for (const char* sheet : {"s1.plist", "s2.plist"})
            state += sheets->isSpriteFramesWithFileLoaded(sheet) ? 'S' : '-';
        for (const char* armature : {"a1.json", "a2.json"})
            state += armatures->isFileLoaded(armature) ? 'A' : '-';
        return state;
    }

    moxiban::testing::TempSearchPath files;
    int completions = 0;
    std::vector<float> fractions;
};

// An image started at frame 4 answers at frame 6, but the next step still waits for frame 8. A
// sheet is there in the very frame of its step, as at frame 12, and never makes the preloader
// busy.
TEST_F(PreloaderManagerTest, OneJobAStepEveryFourthFrameImagesFirstThenSheetsThenArmatures) {
    auto preloader = queued();
    // After each frame; a step runs every fourth frame, and an asynchronous load answers when the
    // second frame after the step starts.
    const struct {
        int frame;
        const char* loaded;
        bool busy;
    } expected[] = {
        {3, "------", false},  {4, "------", true},   {5, "------", true},   {6, "I-----", false},
        {8, "I-----", true},   {10, "II----", false}, {12, "IIS---", false}, {15, "IIS---", false},
        {16, "IISS--", false}, {20, "IISS--", true},  {22, "IISSA-", false}, {24, "IISSA-", true},
        {26, "IISSAA", false}, {27, "IISSAA", false},
    };
    int frame = 0;
    for (const auto& e : expected) {
        // The counter runs on from row to row, so the rows must stay in rising order of frames.
        for (; frame < e.frame; ++frame)
            step(1);
        EXPECT_EQ(loaded(), e.loaded) << "frame " << e.frame;
        EXPECT_EQ(preloader->isBusy(), e.busy) << "frame " << e.frame;
        EXPECT_EQ(completions, 0) << "frame " << e.frame;
    }
    step(1);  // frame 28: the step that finds nothing left
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(preloader->isRunning());
    step(40);
    EXPECT_EQ(completions, 1);
    // Each of the seven steps reports the share finished before it begins: 0 at frame 4, 1/6 at
    // frame 8 and so on, up to 1 at frame 28, where nothing is left.
    EXPECT_EQ(fractions, (std::vector<float>{0.0f, 1.0f / 6, 2.0f / 6, 3.0f / 6, 4.0f / 6, 5.0f / 6, 1.0f}));
}

TEST_F(PreloaderManagerTest, AnAsynchronousJobUnderWayHoldsBackEveryOtherKindButSheets) {
    auto preloader = queued();
    ASSERT_TRUE(preloader->processImage());
    ASSERT_TRUE(preloader->isBusy());
    // While a load is under way these calls answer true without starting anything, which tells the
    // caller that there is still work.
    EXPECT_TRUE(preloader->processImage());
    EXPECT_TRUE(preloader->processArmature());
    // Two frames are enough for the answer and too few for the regular step at frame 4, which
    // would start the next job.
    step(2);
    EXPECT_EQ(loaded(), "I-----") << "the second image and the armatures waited";
    EXPECT_FALSE(preloader->isBusy());
}

TEST_F(PreloaderManagerTest, NoStepRunsInTheBackgroundAndLoadingGoesOnWhereItStopped) {
    auto preloader = queued();
    // Six frames cover the step at frame 4 and the answer of its image, so no load is open when
    // the game goes to the background.
    step(6);
    ASSERT_EQ(loaded(), "I-----");
    auto* connection = managers::ConnectionStateManager::getInstance();
    connection->setInBackground(true);
    step(100);
    EXPECT_EQ(loaded(), "I-----");
    // Each step reports once, so a single value proves that none ran during the 100 frames.
    EXPECT_EQ(fractions.size(), 1u);
    connection->setInBackground(false);
    // The step due at frame 8 comes two frames after the return, the rest as before.
    step(2);
    EXPECT_TRUE(preloader->isBusy());
    // Together with the frames before, this makes 28 in the foreground, exactly the length of an
    // uninterrupted run.
    step(20);
    EXPECT_EQ(loaded(), "IISSAA");
    EXPECT_EQ(completions, 1);
}

TEST_F(PreloaderManagerTest, NothingQueuedCompletesAtTheFirstStep) {
    engine::RefPtr<PreloaderManager> preloader = PreloaderManager::create();
    preloader->start([this](float fraction) { fractions.push_back(fraction); }, [this] { ++completions; });
    step(3);
    EXPECT_EQ(completions, 0);
    step(1);
    EXPECT_EQ(completions, 1);
    // With no jobs the progress is a plain 1, not a division of zero by zero.
    EXPECT_EQ(fractions, std::vector<float>{1.0f});
}

TEST_F(PreloaderManagerTest, FailedLoadsAnswerWithTheirNamesAndTheQueueStillEnds) {
    moxiban::testing::LogCapture log;
    engine::RefPtr<PreloaderManager> preloader = PreloaderManager::create();
    preloader->addImage("missing.png");
    preloader->addSpriteFrames("missing.plist", "missing_sheet.png");
    preloader->addArmature("missing.json");
    preloader->start([this] { ++completions; });
    // Four steps of four frames: one for each of the three jobs and one that finds the queue
    // empty.
    step(4 * 4);
    EXPECT_EQ(completions, 1);
    // Failed jobs count as finished; otherwise the loading screen would wait forever for a missing
    // file.
    EXPECT_EQ(preloader->getFinishedJobs(), 3);
    EXPECT_TRUE(log.contains("the image 'missing.png' could not be loaded"));
    EXPECT_TRUE(log.contains("the sprite sheet 'missing.plist' could not be loaded"));
    EXPECT_TRUE(log.contains("the skeletal animation 'missing.json' could not be loaded"));
}

// The load already under way cannot be called back, so its image still reaches the cache, but it
// must touch neither the queue nor the callbacks of the preloader that was let go.
TEST_F(PreloaderManagerTest, AStoppedPreloaderCallsNothingBackWhenALateLoadAnswers) {
    auto preloader = queued();
    step(4);
    ASSERT_TRUE(preloader->isBusy());
    preloader->stop();
    preloader.reset();  // the owner goes; the load under way keeps what it needs
    step(40);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(loaded(), "I-----");
}

}  // namespace
