/*
 * Checks how armature descriptors in JSON are parsed and how the shared manager loads them from
 * files. The parser tests feed text directly and compare a compact description of the result along
 * with the log. The manager tests read fixture files, at once or asynchronously. Asynchronous
 * loads advance only as frames are run, so those tests record each progress report with its frame
 * number and compare the list.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ContentFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using moxiban::testing::ContentFixture;
using moxiban::testing::LogCapture;

// "name bones=a,b | movement/duration[L] [frame:event@bone ...] | ..."
std::string describe(const ArmatureData& armature) {
    // Flattens an armature into one line, so that a whole parse result can be compared as text.
    // Movements come in the order of getMovementNames and events in their stored order, so both
    // orders are checked too.
    std::string text = armature.name + " bones=";
    for (size_t i = 0; i < armature.bones.size(); ++i)
        text += (i ? "," : "") + armature.bones[i];
    for (const std::string& name : armature.animation.getMovementNames()) {
        // Looked up by a name taken from the same animation data, so the result is used without a
        // null check.
        const MovementData* movement = armature.animation.getMovement(name);
        text.append(" | ").append(name).append("/").append(std::to_string(movement->duration));
        if (movement->loop) text.append("L");
        for (const FrameEventData& event : movement->frameEvents) {
            text.append(" ").append(std::to_string(event.frame)).append(":").append(event.name);
            text.append("@").append(event.bone);
        }
    }
    return text;
}

// One descriptor text with its expected outcome. An unreadable file returns false; a readable one
// with bad entries returns true, keeps the good entries and logs the rest.
struct DescriptorCase {
    const char* what;
    const char* json;
    bool readable;
    std::vector<std::string> armatures;  // described
    const char* logged;                  // "" when nothing is
};

TEST(ArmatureDescriptorTest, ReadsArmaturesAndSkipsBadEntriesWithALogLine) {
    // The complete entry lists events at frames 5, 2 and 5 and expects 2, 5, 5: sorted by frame,
    // with "late" still before "later" as written. An event without a bone goes to the first bone
    // of the list, here "body", and an armature without bones gets "root".
    const DescriptorCase cases[] = {
        {"not JSON", "{", false, {}, "not a JSON object"},
        {"no armature list", R"({"armatures": 3})", false, {}, "not a JSON object"},
        {"complete entry",
         R"({"armatures": [{"name": "a", "bones": ["body", "arm"], "movements": [
                {"name": "run", "duration": 8, "loop": true, "durationTo": 4,
                 "events": [{"frame": 5, "name": "late", "bone": "arm"}, {"frame": 2, "name": "early"},
                            {"frame": 5, "name": "later"}]},
                {"name": "still", "duration": 1}]}]})",
         true,
         {"a bones=body,arm | run/8L 2:early@body 5:late@arm 5:later@body | still/1"},
         ""},
        {"unnamed armature",
         R"({"armatures": [{"movements": []}, {"name": "b"}]})",
         true,
         {"b bones=root"},
         "an armature needs a \"name\""},
        {"bad movements",
         R"({"armatures": [{"name": "a", "movements": [{"name": "zero", "duration": 0},
                {"name": "half", "duration": 1.5}, {"name": "none"}, {"duration": 3},
                {"name": "loopText", "duration": 3, "loop": "yes"}, {"name": "blend", "duration": 3, "durationTo": -1},
                {"name": "ok", "duration": 3}]}]})",
         true,
         {"a bones=root | ok/3"},
         "a movement needs"},
        {"duplicate movement",
         R"({"armatures": [{"name": "a", "movements": [{"name": "m", "duration": 3}, {"name": "m", "duration": 9}]}]})",
         true,
         {"a bones=root | m/3"},
         "declared twice"},
        {"bad frame events",
         R"({"armatures": [{"name": "a", "movements": [{"name": "m", "duration": 3, "events": [
                {"frame": 3, "name": "tooLate"}, {"frame": -1, "name": "tooEarly"}, {"frame": 1},
                {"frame": 1, "name": "noBone", "bone": ""}, {"frame": 2, "name": "ok", "bone": "arm"}]}]}]})",
         true,
         {"a bones=arm | m/3 2:ok@arm"},
         "a frame event needs"},
        {"two armatures, bad size",
         R"({"armatures": [{"name": "a", "size": [1]}, {"name": "b", "bones": ["x", 3]}]})",
         true,
         {"a bones=root", "b bones=x"},
         "\"size\" must be"},
    };
    for (const DescriptorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so that the checks below see just the lines of this parse.
        LogCapture log;
        std::vector<std::shared_ptr<const ArmatureData>> armatures;
        EXPECT_EQ(parseArmatureDescriptor(c.json, "case.json", armatures), c.readable);
        std::vector<std::string> described;
        for (const auto& armature : armatures)
            described.push_back(describe(*armature));
        EXPECT_EQ(described, c.armatures);
        // An empty expectation is strict: a clean descriptor must log nothing at all. Otherwise
        // the line must also name the source passed to the parser, so that a content author can
        // find the file.
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
            EXPECT_TRUE(log.contains("case.json"));
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

// Nesting far deeper than any descriptor is read without running out of stack.
TEST(ArmatureDescriptorTest, DeepNestingIsReadWithoutOverflowingTheStack) {
    const size_t depth = 100000;
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    LogCapture log;
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
    // The nested arrays form a single entry of the armature list. It is valid JSON but has no
    // name, so it is skipped with a log line and the parse still succeeds.
    EXPECT_TRUE(parseArmatureDescriptor(R"({"armatures": [)" + deep + "]}", "deep.json", armatures));
    EXPECT_TRUE(armatures.empty());
    EXPECT_TRUE(log.contains("an armature needs a \"name\""));
    // Without the closing brackets the text is not JSON, and the parser has to report that at the
    // same depth.
    EXPECT_FALSE(parseArmatureDescriptor(std::string(depth, '['), "open.json", armatures));
}

// Adds a progress recorder to the content fixture. Frames have to be run with run() rather than
// step(), since only run() advances the counter that the recorder writes down.
class ArmatureDataManagerTest : public ContentFixture {
protected:
    ArmatureDataManager* manager() const { return ArmatureDataManager::getInstance(); }

    // Records "frame progress" for each report.
    ArmatureDataManager::ProgressCallback recorder() {
        // The frame number is read when the report arrives, not when the recorder is made: "2
        // 1.00" means finished during the second frame. The callback holds this, so it must not be
        // called after the fixture is gone.
        return [this](float progress) {
            char text[32];
            std::snprintf(text, sizeof text, "%d %.2f", frame, static_cast<double>(progress));
            reports.emplace_back(text);
        };
    }

    std::vector<std::string> reports;
};

TEST_F(ArmatureDataManagerTest, SynchronousAddReadsAFileOnceAndNamesArmaturesByTheirData) {
    // Measured as a difference, because the count belongs to a shared object and need not start at
    // zero. The second add must succeed without touching the file.
    size_t reads = FileUtils::getInstance()->getReadCount();
    EXPECT_TRUE(manager()->addArmatureFileInfo("hero_anims.json"));
    EXPECT_TRUE(manager()->addArmatureFileInfo("hero_anims.json"));
    EXPECT_EQ(FileUtils::getInstance()->getReadCount(), reads + 1);
    EXPECT_TRUE(manager()->isFileLoaded("hero_anims.json"));
    EXPECT_EQ(manager()->getArmatureCount(), 2u);
    EXPECT_NE(manager()->getArmatureData("test/spark"), nullptr);
    // Armatures are found by the names written in the descriptor; the file name is no key.
    EXPECT_EQ(manager()->getArmatureData("hero_anims"), nullptr);
    ASSERT_NE(manager()->getAnimationData("test/hero"), nullptr);
    EXPECT_EQ(manager()->getAnimationData("test/hero")->getMovement("idle")->duration, 60);

    LogCapture log;
    // A failed load is not remembered as loaded.
    EXPECT_FALSE(manager()->addArmatureFileInfo("missing_anims.json"));
    EXPECT_TRUE(log.contains("missing_anims.json"));
    EXPECT_FALSE(manager()->isFileLoaded("missing_anims.json"));
}

TEST_F(ArmatureDataManagerTest, SheetFormLoadsTheSpriteFramesToo) {
    // The sheet form takes the texture, the frame list and the descriptor, in that order. The
    // texture path is checked on a frame to show that the list was tied to the given image.
    EXPECT_TRUE(manager()->addArmatureFileInfo("atlas.pvr.ccz", "sheet.plist", "hero_anims.json"));
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("map-0.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture()->getPath(), "atlas.pvr.ccz");
    EXPECT_NE(manager()->getArmatureData("test/hero"), nullptr);
}

TEST_F(ArmatureDataManagerTest, AsynchronousAddCompletesOnALaterFrameAndReportsProgress) {
    manager()->addArmatureFileInfoAsync("hero_anims.json", recorder());
    EXPECT_EQ(manager()->getArmatureData("test/hero"), nullptr);
    // The load asked for before frame 1 must show no effect during it: neither a report nor data.
    run(1);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(manager()->getArmatureData("test/hero"), nullptr);
    // Frames 2 to 4 run here, and the single entry shows that the report comes in frame 2 and is
    // not repeated.
    run(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"2 1.00"}));
    EXPECT_NE(manager()->getArmatureData("test/hero"), nullptr);

    // With a sheet: one part per frame.
    reports.clear();
    // Asked for after frame 4. Frame 5 passes quietly, the sheet is done in frame 6 at half
    // progress and the descriptor in frame 7. The sprite frames must already be there at the first
    // report.
    manager()->addArmatureFileInfoAsync(
        "atlas.pvr.ccz", "sheet.plist", "hero_anims.json", [report = recorder()](float progress) {
            report(progress);
            EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("map-1.png"));
        });
    run(4);
    EXPECT_EQ(reports, (std::vector<std::string>{"6 0.50", "7 1.00"}));
}

TEST_F(ArmatureDataManagerTest, AsynchronousAddOfAMissingFileStillReportsDone) {
    LogCapture log;
    manager()->addArmatureFileInfoAsync("missing_anims.json", recorder());
    run(2);
    // A failure still reports full progress, in the same frame as a success would, so that a
    // caller waiting for 1.00 does not hang. The log is what tells the two apart.
    EXPECT_EQ(reports, (std::vector<std::string>{"2 1.00"}));
    EXPECT_TRUE(log.contains("missing_anims.json"));
}

TEST_F(ArmatureDataManagerTest, LoadsChainedFromCallbacksEachWaitAFrame) {
    // As a preloader does: the next load is asked for when the previous one reports.
    std::vector<std::string> queue = {"hero_anims.json", "missing_anims.json", "hero_anims.json"};
    // Held in a named std::function so that the callback can call it again. The callbacks refer to
    // it and to the queue, so both must live until the last report, which the run below ensures.
    std::function<void()> next = [&] {
        if (queue.empty()) return;
        // A copy, since erasing the front element would invalidate a reference. The callback runs
        // after this string is gone and therefore must not use it.
        std::string file = queue.front();
        queue.erase(queue.begin());
        manager()->addArmatureFileInfoAsync(file, [&, report = recorder()](float progress) {
            report(progress);
            if (progress >= 1.0f) next();
        });
    };
    next();
    run(10);
    // Each load takes two frames counted from the report before it. The third asks for a file that
    // is already loaded and still waits its turn instead of reporting inside the call.
    EXPECT_EQ(reports, (std::vector<std::string>{"2 1.00", "4 1.00", "6 1.00"}));

    // What was loaded can be played at once.
    Armature* hero = Armature::create("test/hero");
    scene()->addChild(hero);
    hero->getAnimation()->play("jump");
    // "jump" lasts 12 frames, so it is complete after exactly this many updates at normal speed.
    run(12);
    EXPECT_TRUE(hero->getAnimation()->isComplete());
}

TEST_F(ArmatureDataManagerTest, DirectorResetDropsPendingLoads) {
    manager()->addArmatureFileInfoAsync("hero_anims.json", recorder());
    run(1);
    director()->reset();
    // Runs past frame 2, where the report would have come without the reset.
    run(3);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace engine
