/*
 * Drives the simulated audio engine by hand: a test plays sounds, moves time on with update or a
 * director frame, and looks at states, positions, finish callbacks and the play log. Time passes
 * in fixed steps, so positions and endings can be checked exactly. The length of a sound comes
 * from a JSON descriptor named after it, found through the FileUtils search paths, or else from a
 * default. The engine and FileUtils hold state shared between tests, so the fixture points them at
 * a temporary folder and puts them back. An id whose sound has finished, was stopped or never
 * existed reads as ERROR.
 */
#include "engine/platform/AudioEngine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using Kind = AudioLogEntry::Kind;

// Sounds: "sfx/click.mp3" lasts 0.5 s by its descriptor; "sfx/music.mp3" has no descriptor (1 s).
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = FileUtils::getInstance()->getSearchPaths();
        // No click.mp3 is written, so the descriptor alone is enough for the sound to be found and
        // played.
        dir_.write("sfx/click.mp3.json", R"({"duration": 0.5})");
        dir_.write("sfx/music.mp3", "not really sound");
        FileUtils::getInstance()->setSearchPaths({dir_.path()});
        // The tests count log entries from zero, so what an earlier test left behind has to go
        // first.
        AudioEngine::reset();
    }
    void TearDown() override {
        // A test that ends early at a failed ASSERT can leave a sound whose callback refers to
        // locals that are gone. The reset keeps such a sound from reaching a later update.
        AudioEngine::reset();
        FileUtils::getInstance()->setSearchPaths(savedPaths_);
    }

    moxiban::testing::TempDir dir_;
    std::vector<std::string> savedPaths_;
};

TEST_F(AudioEngineTest, PlayAnswersNewIdsAndRecordsWhatWasPlayed) {
    int click = AudioEngine::play2d("sfx/click.mp3");
    int music = AudioEngine::play2d("sfx/music.mp3", true, 0.4f);
    EXPECT_NE(click, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(click, music);
    EXPECT_EQ(AudioEngine::getState(click), AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::getVolume(music), 0.4f);
    EXPECT_TRUE(AudioEngine::isLoop(music));
    EXPECT_EQ(AudioEngine::getDuration(click), 0.5f);
    EXPECT_EQ(AudioEngine::getDuration(music), AudioEngine::DEFAULT_DURATION);

    const auto& log = AudioEngine::getPlayLog();
    // Entries stand in call order and hold the values given to play2d, so index 1 is the music.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].kind, Kind::PLAY);
    EXPECT_EQ(log[1].id, music);
    EXPECT_EQ(log[1].path, "sfx/music.mp3");
    EXPECT_TRUE(log[1].loop);
    EXPECT_EQ(log[1].volume, 0.4f);
    AudioEngine::clearLog();
    EXPECT_TRUE(AudioEngine::getPlayLog().empty());
}

TEST_F(AudioEngineTest, SoundsThatCannotPlayAnswerTheInvalidId) {
    moxiban::testing::LogCapture log;
    EXPECT_EQ(AudioEngine::play2d(""), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("sfx/missing.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(log.contains("sfx/missing.mp3"));
    EXPECT_EQ(AudioEngine::getState(AudioEngine::INVALID_AUDIO_ID), AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getState(12345), AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getVolume(12345), 0.0f);
    // Failed plays are recorded too, one entry for each of the two calls, the last carrying the
    // invalid id. The queries on unknown ids add nothing.
    ASSERT_EQ(AudioEngine::getPlayLog().size(), 2u);
    EXPECT_EQ(AudioEngine::getPlayLog()[1].id, AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, ASoundFinishesAfterItsDurationAndCallsBackOnce) {
    int click = AudioEngine::play2d("sfx/click.mp3");
    std::vector<std::pair<int, std::string>> finished;
    AudioEngine::setFinishCallback(click,
                                   [&](int id, const std::string& path) { finished.emplace_back(id, path); });

    AudioEngine::update(0.25f);
    EXPECT_EQ(AudioEngine::getState(click), AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::getCurrentTime(click), 0.25f);
    // 0.25 + 0.25 gives exactly 0.5, as these values have no rounding in binary. Reaching the
    // duration is enough to finish; it need not be passed.
    AudioEngine::update(0.25f);
    EXPECT_EQ(AudioEngine::getState(click), AudioState::ERROR);
    // A further second gives a callback that was not dropped the chance to fire again.
    AudioEngine::update(1.0f);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::make_pair(click, std::string("sfx/click.mp3")));
}

TEST_F(AudioEngineTest, WithoutADescriptorASoundLastsTheDefaultDuration) {
    int music = AudioEngine::play2d("sfx/music.mp3");
    AudioEngine::update(0.75f);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::PLAYING);
    // 0.75 + 0.25 = 1.0, which is the default duration.
    AudioEngine::update(0.25f);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::ERROR);
}

TEST_F(AudioEngineTest, ALoopingSoundNeverFinishes) {
    int music = AudioEngine::play2d("sfx/click.mp3", true);
    bool called = false;
    AudioEngine::setFinishCallback(music, [&](int, const std::string&) { called = true; });
    // 100 steps of 0.25 s make 25 s, or 50 rounds of the 0.5 s sound.
    for (int frame = 0; frame < 100; ++frame)
        AudioEngine::update(0.25f);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::PLAYING);
    EXPECT_FALSE(called);
    // The position wraps at the end of a round instead of growing to 25.
    EXPECT_LT(AudioEngine::getCurrentTime(music), 0.5f);

    // Turning the loop off lets it end.
    AudioEngine::setLoop(music, false);
    // One whole duration is enough to reach the end from wherever in the round the sound stands.
    AudioEngine::update(0.5f);
    EXPECT_TRUE(called);
}

TEST_F(AudioEngineTest, PausedSoundsDoNotAdvance) {
    int click = AudioEngine::play2d("sfx/click.mp3");
    int music = AudioEngine::play2d("sfx/music.mp3");
    AudioEngine::pause(click);
    // The music moves to 0.75 of its 1 s while the paused click stays at 0.
    AudioEngine::update(0.75f);
    EXPECT_EQ(AudioEngine::getState(click), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::getCurrentTime(click), 0.0f);

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(music), AudioState::PAUSED);
    // Five seconds would finish both sounds if a paused one still advanced.
    AudioEngine::update(5.0f);
    // This resumes the click as well, though it was paused on its own before pauseAll.
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(click), AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::PLAYING);
    // The music goes from 0.75 to 1.0 and ends; the click goes from 0 to 0.25 of its 0.5.
    AudioEngine::update(0.25f);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getState(click), AudioState::PLAYING);

    AudioEngine::pause(click);
    AudioEngine::resume(click);
    // The click goes from 0.25 to 0.5, so the pause and resume before this kept its position.
    AudioEngine::update(0.25f);
    EXPECT_EQ(AudioEngine::getState(click), AudioState::ERROR);

    // pauseAll and resumeAll leave one entry per call, not one per sound, and a sound that
    // finishes by itself leaves none.
    std::vector<Kind> kinds;
    for (const auto& entry : AudioEngine::getPlayLog())
        kinds.push_back(entry.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PLAY, Kind::PLAY, Kind::PAUSE, Kind::PAUSE_ALL,
                                        Kind::RESUME_ALL, Kind::PAUSE, Kind::RESUME}));
}

TEST_F(AudioEngineTest, StoppedSoundsAreGoneWithoutTheirCallback) {
    int a = AudioEngine::play2d("sfx/click.mp3");
    int b = AudioEngine::play2d("sfx/click.mp3");
    int c = AudioEngine::play2d("sfx/music.mp3");
    bool called = false;
    AudioEngine::setFinishCallback(a, [&](int, const std::string&) { called = true; });
    AudioEngine::stop(a);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getPlayLog().back().kind, Kind::STOP);
    EXPECT_EQ(AudioEngine::getPlayLog().back().id, a);

    // Uncaching a path also stops the sounds playing from it, so b ends while c, on another path,
    // goes on.
    AudioEngine::uncache("sfx/click.mp3");
    EXPECT_EQ(AudioEngine::getState(b), AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getState(c), AudioState::PLAYING);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(c), AudioState::ERROR);
    // One second is longer than the 0.5 s of the click, so a callback that outlived the stop would
    // fire here.
    AudioEngine::update(1.0f);
    EXPECT_FALSE(called);
}

// A finished or stopped sound's place serves the next sound: it starts fresh, with its own path and
// without the old one's callback.
TEST_F(AudioEngineTest, ASoundInAGoneSoundsPlaceStartsFresh) {
    // This name is longer than the one played next, so characters left over from it would show in
    // the path the click reports.
    dir_.write("sfx/a_much_longer_sound_name.mp3.json", R"({"duration": 2})");
    int calls = 0;
    const int looping = AudioEngine::play2d("sfx/a_much_longer_sound_name.mp3", true, 0.3f);
    AudioEngine::setFinishCallback(looping, [&](int, const std::string&) { ++calls; });
    // The old sound is now looping, paused and has a callback, so any of these would show in the
    // click if it were carried over.
    AudioEngine::pause(looping);
    AudioEngine::update(0.5f);
    AudioEngine::stop(looping);
    const int click = AudioEngine::play2d("sfx/click.mp3");
    EXPECT_EQ(AudioEngine::getState(click), AudioState::PLAYING);
    EXPECT_FALSE(AudioEngine::isLoop(click));
    EXPECT_EQ(AudioEngine::getCurrentTime(click), 0.0f);
    EXPECT_EQ(AudioEngine::getDuration(click), 0.5f);
    std::string finished;
    AudioEngine::setFinishCallback(click, [&](int, const std::string& path) { finished = path; });
    AudioEngine::update(0.5f);
    EXPECT_EQ(finished, "sfx/click.mp3");
    EXPECT_EQ(calls, 0);

    // The music sets no callback of its own. If the click's were still in place, finished would
    // change to the music's path.
    const int music = AudioEngine::play2d("sfx/music.mp3");
    AudioEngine::update(1.0f);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::ERROR) << "no callback of the sound before";
    EXPECT_EQ(finished, "sfx/click.mp3");
}

// The record keeps its latest entries, whose paths stay readable however many went before.
TEST_F(AudioEngineTest, TheRecordKeepsItsLatestEntries) {
    AudioEngine::play2d("sfx/music.mp3");
    int last = AudioEngine::INVALID_AUDIO_ID;
    // Each round adds a PLAY and a STOP, so with the sound before the loop 10001 entries are made,
    // well over the 4096 the log may hold.
    for (int i = 0; i < 5000; ++i) {
        last = AudioEngine::play2d(i % 2 ? "sfx/click.mp3" : "sfx/music.mp3");
        AudioEngine::stop(last);
    }
    const auto& log = AudioEngine::getPlayLog();
    // The two bounds leave the log free to drop old entries in blocks, as long as at least 2048
    // remain here.
    ASSERT_LE(log.size(), 4096u);
    ASSERT_GE(log.size(), 2048u);
    EXPECT_EQ(log.back().kind, Kind::STOP);
    EXPECT_EQ(log.back().id, last);
    // The last round has i = 4999, which is odd, so it played the click.
    EXPECT_EQ(log.back().path, "sfx/click.mp3");
    for (size_t i = 1; i < log.size(); ++i) {
        ASSERT_TRUE(log[i].path == "sfx/click.mp3" || log[i].path == "sfx/music.mp3") << i;
        // For whole numbers this means the id is not below the previous one. A PLAY and its STOP
        // share an id, so equal neighbours are allowed.
        ASSERT_GT(log[i].id, log[i - 1].id - 1) << "in order";
    }
}

TEST_F(AudioEngineTest, VolumesAreClampedAndFollowSetVolume) {
    struct Case {
        float asked;
        float kept;
    } cases[] = {{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.7f, 1.0f}};
    // Asking for 1.7 keeps 1.0, and setVolume then gives 0; asking for -0.5 keeps 0, and setVolume
    // then gives 1. The expected value is the same float that was passed in, so exact comparison
    // works.
    for (const auto& c : cases) {
        int id = AudioEngine::play2d("sfx/click.mp3", false, c.asked);
        EXPECT_EQ(AudioEngine::getVolume(id), c.kept) << c.asked;
        AudioEngine::setVolume(id, 1.0f - c.kept);
        EXPECT_EQ(AudioEngine::getVolume(id), 1.0f - c.kept) << c.asked;
    }
}

TEST_F(AudioEngineTest, AFinishCallbackMayPlayTheNextSound) {
    int first = AudioEngine::play2d("sfx/click.mp3");
    int next = AudioEngine::INVALID_AUDIO_ID;
    AudioEngine::setFinishCallback(
        first, [&](int, const std::string&) { next = AudioEngine::play2d("sfx/click.mp3"); });
    // The callback adds a sound while update is still at work. The new sound must survive that and
    // must not receive the 0.5 s of the same update, which would finish it at once.
    AudioEngine::update(0.5f);
    ASSERT_NE(next, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(next), AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::getCurrentTime(next), 0.0f);
}

// The descriptors are, in turn, a zero duration, a string in place of a number, an array in place
// of an object, text that is not valid JSON, and very deep nesting. Each leads to the default
// duration and a log message naming the descriptor.
TEST_F(AudioEngineTest, ABadDescriptorFallsBackToTheDefaultDuration) {
    struct Case {
        const char* name;
        std::string json;
    } cases[] = {{"sfx/a.mp3", "{\"duration\": 0}"},
                 {"sfx/b.mp3", "{\"duration\": \"long\"}"},
                 {"sfx/c.mp3", "[0.4]"},
                 {"sfx/d.mp3", "{duration: 0.4"},
                 // Far deeper than any descriptor: read without running out of stack.
                 {"sfx/e.mp3", std::string(100000, '[') + std::string(100000, ']')}};
    for (const auto& c : cases) {
        dir_.write(std::string(c.name) + ".json", c.json);
        moxiban::testing::LogCapture log;
        int id = AudioEngine::play2d(c.name);
        EXPECT_EQ(AudioEngine::getDuration(id), AudioEngine::DEFAULT_DURATION) << c.name;
        EXPECT_TRUE(log.contains(std::string(c.name) + ".json")) << c.name;
    }
}

TEST_F(AudioEngineTest, PreloadReadsTheDescriptorOnceUntilUncached) {
    // The fixture does not reset this counter, so the test works with differences from its value
    // at the start.
    size_t reads = FileUtils::getInstance()->getReadCount();
    AudioEngine::preload("sfx/click.mp3");
    AudioEngine::play2d("sfx/click.mp3");
    AudioEngine::play2d("sfx/click.mp3");
    // The preload makes the single read, and both plays use what it kept.
    EXPECT_EQ(FileUtils::getInstance()->getReadCount(), reads + 1);

    dir_.write("sfx/click.mp3.json", R"({"duration": 2})");
    AudioEngine::uncache("sfx/click.mp3");
    // With the descriptor still cached this would answer the old 0.5; after the uncache the play
    // reads the file a second time.
    EXPECT_EQ(AudioEngine::getDuration(AudioEngine::play2d("sfx/click.mp3")), 2.0f);

    // Forgetting every descriptor reads them again, and the record still names what it played.
    dir_.write("sfx/click.mp3.json", R"({"duration": 3})");
    AudioEngine::uncacheAll();
    EXPECT_EQ(AudioEngine::getDuration(AudioEngine::play2d("sfx/click.mp3")), 3.0f);
    // One read for the preload and one after each of the two uncaching calls make three.
    EXPECT_EQ(FileUtils::getInstance()->getReadCount(), reads + 3);
    const auto& record = AudioEngine::getPlayLog();
    ASSERT_GE(record.size(), 3u);
    EXPECT_EQ(record.front().path, "sfx/click.mp3");
    EXPECT_EQ(record.back().path, "sfx/click.mp3");

    // A sound missing at its first play is looked for again, and found once it is there.
    moxiban::testing::LogCapture log;
    EXPECT_EQ(AudioEngine::play2d("sfx/late.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(log.contains("sound not found: 'sfx/late.mp3'"));
    dir_.write("sfx/late.mp3.json", R"({"duration": 0.25})");
    EXPECT_EQ(AudioEngine::getDuration(AudioEngine::play2d("sfx/late.mp3")), 0.25f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The director's frame is what advances the simulated sounds.
TEST_F(AudioEngineTest, DirectorFramesAdvanceSounds) {
    int click = AudioEngine::play2d("sfx/click.mp3");
    // Two frames of 0.25 s add up to the 0.5 s of the click, with no direct call to update.
    Director::getInstance()->mainLoop(0.25f);
    EXPECT_EQ(AudioEngine::getState(click), AudioState::PLAYING);
    Director::getInstance()->mainLoop(0.25f);
    EXPECT_EQ(AudioEngine::getState(click), AudioState::ERROR);
}

}  // namespace
}  // namespace engine
