#include "engine/platform/AudioEngine.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

struct Sound {
    std::string path;
    bool loop = false;
    float volume = 1.0f;
    float duration = AudioEngine::DEFAULT_DURATION;
    float elapsed = 0.0f;
    AudioState state = AudioState::PLAYING;
    AudioEngine::FinishCallback onFinish;
};

struct Mixer {
    std::map<int, Sound> sounds;
    std::map<std::string, float> durations;
    std::vector<AudioLogEntry> log;
    int nextId = 0;
};

Mixer& mixer() {
    static Mixer state;
    return state;
}

Sound* findSound(int id) {
    auto found = mixer().sounds.find(id);
    return found == mixer().sounds.end() ? nullptr : &found->second;
}

void record(AudioLogEntry::Kind kind, int id, const Sound* sound = nullptr) {
    AudioLogEntry entry;
    entry.kind = kind;
    entry.id = id;
    if (sound) {
        entry.path = sound->path;
        entry.loop = sound->loop;
        entry.volume = sound->volume;
    }
    mixer().log.push_back(std::move(entry));
}

// The length of a sound, from its descriptor; nothing when neither the sound nor a descriptor exists.
std::optional<float> loadDuration(const std::string& path) {
    auto& durations = mixer().durations;
    if (auto cached = durations.find(path); cached != durations.end()) return cached->second;

    FileUtils* files = FileUtils::getInstance();
    std::string descriptor = path + ".json";
    float duration = AudioEngine::DEFAULT_DURATION;
    if (files->isFileExist(descriptor)) {
        std::string text = files->getStringFromFile(descriptor);
        rapidjson::Document doc;
        // Iterative, so that a deeply nested file cannot exhaust the stack.
        doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("duration") ||
            !doc["duration"].IsNumber() || doc["duration"].GetDouble() <= 0.0) {
            log("AudioEngine: '%s' needs {\"duration\": seconds > 0}; %g s used", descriptor.c_str(),
                static_cast<double>(duration));
        } else {
            duration = static_cast<float>(doc["duration"].GetDouble());
        }
    } else if (!files->isFileExist(path)) {
        log("AudioEngine: sound not found: '%s'", path.c_str());
        return std::nullopt;
    }
    durations[path] = duration;
    return duration;
}

float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    auto failed = [&] {
        mixer().log.push_back({AudioLogEntry::Kind::PLAY, INVALID_AUDIO_ID, path, loop, clampVolume(volume)});
        return INVALID_AUDIO_ID;
    };
    if (path.empty()) {
        log("AudioEngine: play2d without a path");
        return failed();
    }
    std::optional<float> duration = loadDuration(path);
    if (!duration) return failed();
    int id = mixer().nextId++;
    Sound& sound = mixer().sounds[id];
    sound.path = path;
    sound.loop = loop;
    sound.volume = clampVolume(volume);
    sound.duration = *duration;
    record(AudioLogEntry::Kind::PLAY, id, &sound);
    return id;
}

void AudioEngine::stop(int id) {
    auto found = mixer().sounds.find(id);
    if (found == mixer().sounds.end()) return;
    record(AudioLogEntry::Kind::STOP, id, &found->second);
    mixer().sounds.erase(found);
}

void AudioEngine::stopAll() {
    record(AudioLogEntry::Kind::STOP_ALL, INVALID_AUDIO_ID);
    mixer().sounds.clear();
}

void AudioEngine::pause(int id) {
    Sound* sound = findSound(id);
    if (!sound || sound->state != AudioState::PLAYING) return;
    sound->state = AudioState::PAUSED;
    record(AudioLogEntry::Kind::PAUSE, id, sound);
}

void AudioEngine::resume(int id) {
    Sound* sound = findSound(id);
    if (!sound || sound->state != AudioState::PAUSED) return;
    sound->state = AudioState::PLAYING;
    record(AudioLogEntry::Kind::RESUME, id, sound);
}

void AudioEngine::pauseAll() {
    record(AudioLogEntry::Kind::PAUSE_ALL, INVALID_AUDIO_ID);
    for (auto& [id, sound] : mixer().sounds) {
        if (sound.state == AudioState::PLAYING) sound.state = AudioState::PAUSED;
    }
}

void AudioEngine::resumeAll() {
    record(AudioLogEntry::Kind::RESUME_ALL, INVALID_AUDIO_ID);
    for (auto& [id, sound] : mixer().sounds) {
        if (sound.state == AudioState::PAUSED) sound.state = AudioState::PLAYING;
    }
}

AudioState AudioEngine::getState(int id) {
    const Sound* sound = findSound(id);
    return sound ? sound->state : AudioState::ERROR;
}

void AudioEngine::setVolume(int id, float volume) {
    if (Sound* sound = findSound(id)) sound->volume = clampVolume(volume);
}

float AudioEngine::getVolume(int id) {
    const Sound* sound = findSound(id);
    return sound ? sound->volume : 0.0f;
}

void AudioEngine::setLoop(int id, bool loop) {
    if (Sound* sound = findSound(id)) sound->loop = loop;
}

bool AudioEngine::isLoop(int id) {
    const Sound* sound = findSound(id);
    return sound && sound->loop;
}

float AudioEngine::getDuration(int id) {
    const Sound* sound = findSound(id);
    return sound ? sound->duration : 0.0f;
}

float AudioEngine::getCurrentTime(int id) {
    const Sound* sound = findSound(id);
    return sound ? sound->elapsed : 0.0f;
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    if (Sound* sound = findSound(id)) sound->onFinish = std::move(callback);
}

void AudioEngine::preload(const std::string& path) {
    if (path.empty()) return;
    loadDuration(path);
}

void AudioEngine::uncache(const std::string& path) {
    auto& sounds = mixer().sounds;
    for (auto it = sounds.begin(); it != sounds.end();) {
        if (it->second.path == path) {
            record(AudioLogEntry::Kind::STOP, it->first, &it->second);
            it = sounds.erase(it);
        } else {
            ++it;
        }
    }
    mixer().durations.erase(path);
}

void AudioEngine::uncacheAll() {
    stopAll();
    mixer().durations.clear();
}

void AudioEngine::end() {
    uncacheAll();
}

void AudioEngine::update(float dt) {
    if (dt <= 0.0f) return;
    std::vector<std::pair<int, Sound>> finished;
    auto& sounds = mixer().sounds;
    for (auto it = sounds.begin(); it != sounds.end();) {
        Sound& sound = it->second;
        if (sound.state == AudioState::PLAYING) {
            sound.elapsed += dt;
            if (sound.elapsed >= sound.duration) {
                if (sound.loop) {
                    sound.elapsed = std::fmod(sound.elapsed, sound.duration);
                } else {
                    finished.emplace_back(it->first, std::move(sound));
                    it = sounds.erase(it);
                    continue;
                }
            }
        }
        ++it;
    }
    // Callbacks run after the bookkeeping: they may play or stop other sounds.
    for (auto& [id, sound] : finished) {
        if (sound.onFinish) sound.onFinish(id, sound.path);
    }
}

const std::vector<AudioLogEntry>& AudioEngine::getPlayLog() {
    return mixer().log;
}

void AudioEngine::clearLog() {
    mixer().log.clear();
}

void AudioEngine::reset() {
    end();
    mixer() = Mixer();
}

}  // namespace engine
