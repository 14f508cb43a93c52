/*
 * Plays one music track and a changing set of effects through the audio engine, with paths, ids
 * and volumes held in one state for the whole process. A started sound takes the stored volume of
 * its kind, and a volume change is both stored and applied to the ids held. Ids of ended effects
 * stay in the list until a pruning or a clearing removes them. The state has no lock, so calls
 * must not overlap between threads.
 */
#include "game/utils/SoundUtils.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/content/ResourcePaths.h"

namespace gameUtils {

namespace {

struct State {
    std::string musicPath;
    int musicId = engine::AudioEngine::INVALID_AUDIO_ID;
    std::vector<int> effectIds;
    // The volumes the player's data pushes (its defaults until it does).
    float musicVolume = SoundUtils::kDefaultMusicVolume;
    float effectsVolume = SoundUtils::kDefaultEffectsVolume;

    // Room for the ids kept between two prunings, so that an effect costs no heap.
    State() { effectIds.reserve(2 * SoundUtils::PRUNE_AT); }
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void SoundUtils::playMusic(const std::string& path, bool loop) {
    State& s = state();
    // Only the path is compared, so another `loop` value for the same path changes nothing.
    if (path == s.musicPath) return;
    engine::AudioEngine::stop(s.musicId);
    s.musicPath = path;
    s.musicId = engine::AudioEngine::play2d(path, loop, s.musicVolume);
}

void SoundUtils::stopMusic() {
    State& s = state();
    // Without this, `playMusic` would take the same path for music already playing and return
    // early.
    s.musicPath.clear();
    engine::AudioEngine::stop(s.musicId);
    s.musicId = engine::AudioEngine::INVALID_AUDIO_ID;
}

bool SoundUtils::isMusicPlaying() {
    return engine::AudioEngine::getState(state().musicId) == engine::AudioState::PLAYING;
}

int SoundUtils::playEffect(const std::string& path, bool loop) {
    State& s = state();
    auto& ids = s.effectIds;
    if (ids.size() >= PRUNE_AT) {
        // Only ids in the ERROR state go. With 32 sounds still active the list grows past that
        // size, and the next effect runs this pass again.
        std::erase_if(ids,
                      [](int id) { return engine::AudioEngine::getState(id) == engine::AudioState::ERROR; });
    }
    const int id = engine::AudioEngine::play2d(path, loop, s.effectsVolume);
    ids.push_back(id);
    return id;
}

void SoundUtils::playDelayedEffect(const std::string& path, float delay, bool loop) {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) {
        engine::log("SoundUtils: no running scene to delay %s on; not played", path.c_str());
        return;
    }
    // On the running scene, so that replacing the scene drops the pending effect with it.
    auto* play = engine::CallFunc::create([path, loop] { playEffect(path, loop); });
    director->getActionManager()->addAction(
        engine::Sequence::create(engine::DelayTime::create(delay), play, nullptr), scene, false);
}

void SoundUtils::playClickEffect() {
    playEffect(ResourcePaths[res::BTN_CLICK], false);
}

void SoundUtils::stopEffect(int id) {
    // The id stays in the list; a later pruning or clearing takes it out.
    engine::AudioEngine::stop(id);
}

void SoundUtils::stopAllEffects() {
    auto& ids = state().effectIds;
    for (int id : ids)
        engine::AudioEngine::stop(id);
    ids.clear();
}

void SoundUtils::pauseAll() {
    engine::AudioEngine::pauseAll();
}

void SoundUtils::resumeAll() {
    engine::AudioEngine::resumeAll();
}

void SoundUtils::setMusicVolume(float volume) {
    // Stored even when no music is held, so the next `playMusic` starts at this volume.
    state().musicVolume = volume;
    engine::AudioEngine::setVolume(state().musicId, volume);
}

void SoundUtils::setEffectsVolume(float volume) {
    state().effectsVolume = volume;
    for (int id : state().effectIds)
        engine::AudioEngine::setVolume(id, volume);
}

const std::string& SoundUtils::getCurrentMusic() {
    return state().musicPath;
}

const std::vector<int>& SoundUtils::getEffectIds() {
    return state().effectIds;
}

void SoundUtils::forgetAll() {
    // The fresh state brings the default volumes, and its vector's reserved room moves over with
    // it.
    state() = State();
}

}  // namespace gameUtils
