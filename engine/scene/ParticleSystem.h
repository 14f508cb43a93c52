#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

// A particle effect. Nothing is drawn and no particle is simulated: what is kept is when the
// effect emits and when its last particle is gone.
//
// From its descriptor (a property list, format in assets/README.md): it emits for "duration"
// seconds (DURATION_INFINITY: until `stopSystem`), and a particle lives at most "particleLifespan"
// + "particleLifespanVariance" seconds, so the effect is finished that long after emission ends.
// Time counts on the director's scheduler while the node is running and not paused; emission
// starts when the system is made (or reset). With auto-remove, a finished system removes itself
// from its parent (with cleanup) in the update that finishes it.
//
// A missing or unreadable descriptor is logged and gives an empty effect that finishes at once.
class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1.0f;

    static ParticleSystem* create(const std::string& plistFile);
    // Reads the descriptor now rather than when the first effect of it is made.
    static void preload(const std::string& plistFile);

    bool initWithFile(const std::string& plistFile);

    void setDuration(float duration);
    float getDuration() const { return duration_; }
    // The longest a particle lives, in seconds.
    float getParticleLife() const { return life_; }
    const std::string& getFile() const { return file_; }

    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Starts emitting again from the beginning.
    void resetSystem();
    // Ends emitting now; particles already out live on.
    void stopSystem();
    // Emitting.
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const;
    // Seconds since emission started (or was reset).
    float getElapsed() const { return static_cast<float>(elapsed_); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    std::string file_;
    float duration_ = 0.0f;
    float life_ = 0.0f;
    bool autoRemoveOnFinish_ = false;
    bool active_ = true;
    double elapsed_ = 0.0;
    // Seconds since emission ended.
    double sinceStop_ = 0.0;
};

// The quad-drawn form the game names; the same effect here.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);
};

}  // namespace engine
