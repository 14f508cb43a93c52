#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioState {
    ERROR = -1,
    INITIALIZING,
    PLAYING,
    PAUSED,
};

// What the audio engine was asked to do, in order (tests read it instead of listening).
struct AudioLogEntry {
    enum class Kind { PLAY, STOP, PAUSE, RESUME, STOP_ALL, PAUSE_ALL, RESUME_ALL };
    Kind kind = Kind::PLAY;
    int id = -1;  // -1 for the *_ALL kinds and for a play that failed
    // The mixer keeps each path it was asked for once; the view stays valid until `reset`.
    std::string_view path;
    bool loop = false;
    float volume = 1.0f;
};

// Sound playback without a sound device. A sound is known by its id until it finishes or is
// stopped. Its length comes from a descriptor beside the sound file, "<sound>.json" holding
// {"duration": seconds} (see assets/README.md), else one second. Playing time advances only
// through `update`, which the director calls once a frame; a looping sound never finishes.
// Game thread only.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float DEFAULT_DURATION = 1.0f;

    using FinishCallback = std::function<void(int id, const std::string& path)>;

    // Answers the new id, or INVALID_AUDIO_ID for an empty path or a sound that neither exists
    // nor has a descriptor (logged). The volume is clamped to 0..1.
    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    static void pause(int id);
    static void resume(int id);
    static void pauseAll();
    static void resumeAll();

    // ERROR for an id that finished, was stopped or never existed.
    static AudioState getState(int id);
    static void setVolume(int id, float volume);
    // 0 for an unknown id.
    static float getVolume(int id);
    static void setLoop(int id, bool loop);
    static bool isLoop(int id);
    // The sound's length in seconds, and how far it has played (0 for an unknown id).
    static float getDuration(int id);
    static float getCurrentTime(int id);
    // Called with the id and the path when a sound plays to its end (not when stopped).
    static void setFinishCallback(int id, FinishCallback callback);

    // Reads the sound's descriptor now rather than at its first play.
    static void preload(const std::string& path);
    // Stops the sounds of that path and forgets its descriptor.
    static void uncache(const std::string& path);
    static void uncacheAll();
    // Stops everything and forgets every descriptor.
    static void end();

    // Advances every playing sound by dt seconds; finished sounds are dropped, then their
    // callbacks run.
    static void update(float dt);

    // The latest entries, oldest first (at most 4,096: past that the older half goes).
    static const std::vector<AudioLogEntry>& getPlayLog();
    static void clearLog();
    // Tests: end(), an empty log, and ids counted from 0 again.
    static void reset();
};

}  // namespace engine
