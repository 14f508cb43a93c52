#pragma once

#include <string>
#include <vector>

namespace gameUtils {

// The background music and the sound effects, at the volumes the player's data pushes into it
// (`DataManager` at start and on every change).
class SoundUtils {
public:
    // Once this many effect ids are held, starting another first drops the finished ones.
    static constexpr size_t PRUNE_AT = 32;
    // The volumes until the player's data pushes its own.
    static constexpr float kDefaultMusicVolume = 0.4f;
    static constexpr float kDefaultEffectsVolume = 0.8f;

    // Asking for the music already playing changes nothing; other music replaces it.
    static void playMusic(const std::string& path, bool loop = true);
    static void stopMusic();
    static bool isMusicPlaying();
    // Answers the effect's audio id.
    static int playEffect(const std::string& path, bool loop = false);
    // Plays the effect `delay` seconds from now, unless the running scene is replaced first.
    static void playDelayedEffect(const std::string& path, float delay, bool loop = false);
    static void playClickEffect();
    static void stopEffect(int id);
    static void stopAllEffects();
    static void pauseAll();
    static void resumeAll();
    // The volume of the music playing and of the music started from now on.
    static void setMusicVolume(float volume);
    // The volume of every effect held and of the effects started from now on.
    static void setEffectsVolume(float volume);

    static const std::string& getCurrentMusic();
    static const std::vector<int>& getEffectIds();
    // Forgets the music, the effects and the pushed volumes without stopping anything (tests, after
    // the audio engine was reset).
    static void forgetAll();
};

}  // namespace gameUtils
