/*
 * Checks the game's sound layer by reading what it asked of the audio engine. Small descriptor
 * files in a temporary folder stand for the sounds and give their lengths, so tests finish or
 * outlast a sound by stepping the clock. The sound layer and the engine both keep global state,
 * which is cleared before and after every test.
 */
#include "game/utils/SoundUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace gameUtils {
namespace {

using engine::AudioEngine;
using engine::AudioState;
using Kind = engine::AudioLogEntry::Kind;

// Sounds by their descriptors: short effects of 0.1 s, a long one of 10 s, two tunes.
class SoundUtilsTest : public moxiban::testing::EngineFixture {
protected:
    // The descriptors are written and the search path is set before any test plays a sound. Both
    // resets follow, so a test starts with an empty log and no remembered ids.
    void SetUp() override {
        EngineFixture::SetUp();
        savedPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        for (const char* name : {"audio/short.mp3", "audio/btn_click.mp3"})
            dir_.write(name + std::string(".json"), R"({"duration": 0.1})");
        dir_.write("audio/long.mp3.json", R"({"duration": 10})");
        dir_.write("audio/music_map.mp3.json", R"({"duration": 90})");
        dir_.write("audio/music_ingame01.mp3.json", R"({"duration": 80})");
        engine::FileUtils::getInstance()->setSearchPaths({dir_.path()});
        AudioEngine::reset();
        SoundUtils::forgetAll();
    }
    void TearDown() override {
        SoundUtils::forgetAll();
        AudioEngine::reset();
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        EngineFixture::TearDown();
    }

    // What the audio engine was asked, as "PLAY path", "STOP path" lines.
    static std::vector<std::string> calls() {
        std::vector<std::string> lines;
        for (const auto& entry : AudioEngine::getPlayLog()) {
            switch (entry.kind) {
                case Kind::PLAY:
                    lines.push_back("PLAY " + std::string(entry.path));
                    break;
                case Kind::STOP:
                    lines.push_back("STOP " + std::string(entry.path));
                    break;
                case Kind::PAUSE_ALL:
                    lines.push_back("PAUSE_ALL");
                    break;
                case Kind::RESUME_ALL:
                    lines.push_back("RESUME_ALL");
                    break;
                // Other kinds stay visible as a line, so an unexpected request makes the
                // comparison fail instead of passing unseen.
                default:
                    lines.push_back("OTHER");
            }
        }
        AudioEngine::clearLog();
        return lines;
    }

    moxiban::testing::TempDir dir_;
    std::vector<std::string> savedPaths_;
};

TEST_F(SoundUtilsTest, TheSameMusicIsNotRestartedAndOtherMusicReplacesIt) {
    SoundUtils::playMusic("audio/music_map.mp3", true);
    SoundUtils::playMusic("audio/music_map.mp3", true);
    EXPECT_EQ(calls(), std::vector<std::string>{"PLAY audio/music_map.mp3"});
    EXPECT_TRUE(SoundUtils::isMusicPlaying());
    // The tune lasts 90 seconds and is still playing after these frames, so a further request must
    // again be ignored.
    step(30);
    SoundUtils::playMusic("audio/music_map.mp3", true);
    EXPECT_EQ(calls(), std::vector<std::string>{});

    SoundUtils::playMusic("audio/music_ingame01.mp3", true);
    // The order matters: the old tune stops before the new one starts.
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"STOP audio/music_map.mp3", "PLAY audio/music_ingame01.mp3"}));
    EXPECT_EQ(SoundUtils::getCurrentMusic(), "audio/music_ingame01.mp3");

    SoundUtils::stopMusic();
    EXPECT_EQ(calls(), std::vector<std::string>{"STOP audio/music_ingame01.mp3"});
    EXPECT_FALSE(SoundUtils::isMusicPlaying());
    EXPECT_EQ(SoundUtils::getCurrentMusic(), "");
    // Stopped music is asked for again from the start.
    SoundUtils::playMusic("audio/music_ingame01.mp3", true);
    EXPECT_EQ(calls(), std::vector<std::string>{"PLAY audio/music_ingame01.mp3"});
}

TEST_F(SoundUtilsTest, SoundsPlayAtTheDataManagersVolumes) {
    auto* data = managers::DataManager::getInstance();
    SoundUtils::playMusic("audio/music_map.mp3", true);
    const int effect = SoundUtils::playEffect("audio/long.mp3", false);
    const auto& log = AudioEngine::getPlayLog();
    // Guards the indexing below. The music was asked for first, so entry 0 is the music and entry
    // 1 the effect.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].volume, data->getMusicVolume());
    EXPECT_TRUE(log[0].loop);
    EXPECT_EQ(log[1].volume, data->getEffectsVolume());
    EXPECT_FALSE(log[1].loop);
    EXPECT_EQ(log[1].id, effect);
}

TEST_F(SoundUtilsTest, VolumeChangesReachThePlayingSounds) {
    SoundUtils::playMusic("audio/music_map.mp3", true);
    const int first = SoundUtils::playEffect("audio/long.mp3", false);
    const int second = SoundUtils::playEffect("audio/long.mp3", true);
    // Both volumes are set, to different values, before any is read, so a setter that also touched
    // the other kind of sound would show up.
    SoundUtils::setEffectsVolume(0.25f);
    SoundUtils::setMusicVolume(0.7f);
    EXPECT_EQ(AudioEngine::getVolume(first), 0.25f);
    EXPECT_EQ(AudioEngine::getVolume(second), 0.25f);
    // The music's id is taken from the log, where it is the first entry.
    const int music = AudioEngine::getPlayLog()[0].id;
    EXPECT_EQ(AudioEngine::getVolume(music), 0.7f);
}

// The long effect is held throughout among short ones that end at once. Ids pile up until 32 are
// held, and the next effect then drops those that have finished.
TEST_F(SoundUtilsTest, FinishedEffectsArePrunedOnceThirtyTwoAreHeld) {
    const int kept = SoundUtils::playEffect("audio/long.mp3", false);
    std::vector<int> shorts;
    for (int i = 0; i < 40; ++i) {
        shorts.push_back(SoundUtils::playEffect("audio/short.mp3", false));
        step(1, 0.2f);  // the short effect has finished
        // A finished sound's id is no longer known to the engine, which reports it as ERROR.
        ASSERT_EQ(AudioEngine::getState(shorts.back()), AudioState::ERROR);
        if (i == 20) {
            // One long effect and the 21 short ones for i = 0 to 20.
            EXPECT_EQ(SoundUtils::getEffectIds().size(), 22u);  // no scan below 32
        }
    }
    // The 32nd id made the next effect drop the 31 finished ones before it.
    std::vector<int> expected{kept};
    // When i is 31 the list holds the long id and 31 finished ones. These are dropped and the new
    // id is added, leaving 2; eight more effects follow, so the end result is the long id and the
    // last nine short ones.
    expected.insert(expected.end(), shorts.begin() + 31, shorts.end());
    EXPECT_EQ(SoundUtils::getEffectIds(), expected);
    // The 40 steps of 0.2 s make 8 s, still inside the long effect's 10 s.
    EXPECT_EQ(AudioEngine::getState(kept), AudioState::PLAYING);

    SoundUtils::stopAllEffects();
    EXPECT_TRUE(SoundUtils::getEffectIds().empty());
    EXPECT_EQ(AudioEngine::getState(kept), AudioState::ERROR);
}

TEST_F(SoundUtilsTest, ADelayedEffectPlaysAfterItsDelay) {
    SoundUtils::playDelayedEffect("audio/short.mp3", 0.5f, false);
    // Four steps reach 0.4 s, short of the delay; the fifth reaches 0.5 s and plays the effect.
    step(4, 0.1f);
    EXPECT_EQ(calls(), std::vector<std::string>{});
    step(1, 0.1f);
    EXPECT_EQ(calls(), std::vector<std::string>{"PLAY audio/short.mp3"});
    EXPECT_EQ(SoundUtils::getEffectIds().size(), 1u);
    // Another second passes without a new request, so the delayed play happens once and does not
    // repeat.
    step(10, 0.1f);
    EXPECT_EQ(calls(), std::vector<std::string>{});
}

TEST_F(SoundUtilsTest, ADelayedEffectIsLostWithItsScene) {
    SoundUtils::playDelayedEffect("audio/short.mp3", 0.5f, false);
    step(2, 0.1f);
    // The scene is replaced 0.2 s into the delay. The ten steps after it go well past 0.5 s, so
    // silence means that the pending play went away with the old scene.
    director()->replaceScene(engine::Scene::create());
    step(10, 0.1f);
    EXPECT_EQ(calls(), std::vector<std::string>{});
    EXPECT_TRUE(SoundUtils::getEffectIds().empty());
}

TEST_F(SoundUtilsTest, ADelayedEffectWithoutASceneIsDroppedWithALogLine) {
    // Leaves the director without a running scene, so there is nothing to carry the delay.
    engine::Director::getInstance()->reset();
    moxiban::testing::LogCapture log;
    SoundUtils::playDelayedEffect("audio/short.mp3", 0.1f, false);
    EXPECT_TRUE(log.contains("audio/short.mp3"));
    // Runs past the 0.1 s delay to show that the effect was dropped and not merely postponed.
    engine::Director::getInstance()->mainLoop(0.5f);
    EXPECT_EQ(calls(), std::vector<std::string>{});
}

TEST_F(SoundUtilsTest, ClickPauseAndResume) {
    SoundUtils::playClickEffect();
    SoundUtils::pauseAll();
    SoundUtils::resumeAll();
    EXPECT_EQ(calls(), (std::vector<std::string>{"PLAY audio/btn_click.mp3", "PAUSE_ALL", "RESUME_ALL"}));
}

}  // namespace
}  // namespace gameUtils
