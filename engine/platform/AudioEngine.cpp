#include "engine/platform/AudioEngine.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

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

// The mixer's record keeps at most this many entries; past it the older half is dropped.
constexpr std::size_t kLogLimit = 4096;

struct Mixer {
    // Nodes of finished and stopped sounds are kept and refilled, so a sound once warm costs no heap.
    using Sounds = std::map<int, Sound>;
    Sounds sounds;
    std::vector<Sounds::node_type> spare;
    std::vector<Sounds::node_type> finished;
    // Every path asked for, once: the record's entries view the keys. A duration is kept once its
    // descriptor was read, until `uncache`; one look-up serves both.
    struct Known {
        float duration = AudioEngine::DEFAULT_DURATION;
        bool loaded = false;
    };
    using Paths = std::unordered_map<std::string, Known>;
    Paths paths;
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

// The path's entry, made on its first use (an entry's key stays where it is as the table grows).
Mixer::Paths::iterator knownPath(const std::string& path) {
    return mixer().paths.try_emplace(path).first;
}

std::string_view internPath(const std::string& path) {
    return knownPath(path)->first;
}

void append(AudioLogEntry entry) {
    auto& log = mixer().log;
    if (log.capacity() < kLogLimit) log.reserve(kLogLimit);
    if (log.size() == kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 2);
    log.push_back(entry);
}

void record(AudioLogEntry::Kind kind, int id, const Sound* sound = nullptr, std::string_view interned = {}) {
    AudioLogEntry entry;
    entry.kind = kind;
    entry.id = id;
    if (sound) {
        entry.path = interned.empty() ? internPath(sound->path) : interned;
        entry.loop = sound->loop;
        entry.volume = sound->volume;
    }
    append(entry);
}

// Takes the sound's node out of the playing ones and keeps it for a later sound.
Mixer::Sounds::iterator retire(Mixer::Sounds::iterator it) {
    auto next = std::next(it);
    Mixer& m = mixer();
    m.spare.push_back(m.sounds.extract(it));
    m.spare.back().mapped().onFinish = nullptr;
    return next;
}

// The length of a sound, from its descriptor; nothing when neither the sound nor a descriptor exists.
std::optional<float> loadDuration(const std::string& path, Mixer::Known& known) {
    if (known.loaded) return known.duration;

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
    known.duration = duration;
    known.loaded = true;
    return duration;
}

float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    auto failed = [&] {
        append({AudioLogEntry::Kind::PLAY, INVALID_AUDIO_ID, internPath(path), loop, clampVolume(volume)});
        return INVALID_AUDIO_ID;
    };
    if (path.empty()) {
        log("AudioEngine: play2d without a path");
        return failed();
    }
    const auto known = knownPath(path);
    std::optional<float> duration = loadDuration(path, known->second);
    if (!duration) return failed();
    Mixer& m = mixer();
    const int id = m.nextId++;
    Sound* made = nullptr;
    if (!m.spare.empty()) {
        Mixer::Sounds::node_type node = std::move(m.spare.back());
        m.spare.pop_back();
        node.key() = id;
        // A kept node: its path's buffer serves the new path.
        node.mapped().path.assign(path);
        node.mapped().elapsed = 0.0f;
        node.mapped().state = AudioState::PLAYING;
        made = &m.sounds.insert(std::move(node)).position->second;
    } else {
        made = &m.sounds[id];
        made->path = path;
    }
    Sound& sound = *made;
    sound.loop = loop;
    sound.volume = clampVolume(volume);
    sound.duration = *duration;
    record(AudioLogEntry::Kind::PLAY, id, &sound, known->first);
    return id;
}

void AudioEngine::stop(int id) {
    auto found = mixer().sounds.find(id);
    if (found == mixer().sounds.end()) return;
    record(AudioLogEntry::Kind::STOP, id, &found->second);
    retire(found);
}

void AudioEngine::stopAll() {
    record(AudioLogEntry::Kind::STOP_ALL, INVALID_AUDIO_ID);
    auto& sounds = mixer().sounds;
    while (!sounds.empty())
        retire(sounds.begin());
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
    // The record's name for it too, so that its first play costs no heap.
    loadDuration(path, knownPath(path)->second);
}

void AudioEngine::uncache(const std::string& path) {
    auto& sounds = mixer().sounds;
    for (auto it = sounds.begin(); it != sounds.end();) {
        if (it->second.path == path) {
            record(AudioLogEntry::Kind::STOP, it->first, &it->second);
            it = retire(it);
        } else {
            ++it;
        }
    }
    // The name stays: the record may view it.
    if (auto found = mixer().paths.find(path); found != mixer().paths.end()) found->second.loaded = false;
}

void AudioEngine::uncacheAll() {
    stopAll();
    for (auto& [path, known] : mixer().paths)
        known.loaded = false;
}

void AudioEngine::end() {
    uncacheAll();
}

void AudioEngine::update(float dt) {
    if (dt <= 0.0f) return;
    Mixer& m = mixer();
    // Taken out for the callbacks, which may play or stop sounds; its buffer comes back after.
    std::vector<Mixer::Sounds::node_type> finished = std::move(m.finished);
    finished.clear();
    auto& sounds = m.sounds;
    for (auto it = sounds.begin(); it != sounds.end();) {
        Sound& sound = it->second;
        if (sound.state == AudioState::PLAYING) {
            sound.elapsed += dt;
            if (sound.elapsed >= sound.duration) {
                if (sound.loop) {
                    sound.elapsed = std::fmod(sound.elapsed, sound.duration);
                } else {
                    auto next = std::next(it);
                    finished.push_back(sounds.extract(it));
                    it = next;
                    continue;
                }
            }
        }
        ++it;
    }
    // Callbacks run after the bookkeeping: they may play or stop other sounds.
    for (auto& node : finished) {
        Sound& sound = node.mapped();
        if (sound.onFinish) sound.onFinish(node.key(), sound.path);
    }
    for (auto& node : finished) {
        node.mapped().onFinish = nullptr;
        m.spare.push_back(std::move(node));
    }
    finished.clear();
    m.finished = std::move(finished);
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
