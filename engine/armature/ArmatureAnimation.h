#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class AnimationData;
class Armature;
class Bone;
struct MovementData;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

using MovementEventCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;
using FrameEventCallback = std::function<void(Bone* bone, const std::string& frameEventName,
                                              int originFrameIndex, int currentFrameIndex)>;

// The playhead of an armature (`Armature::getAnimation`). It moves only when the armature updates,
// on the director's scheduler while the armature is running and not paused.
//
// Timing: a movement's frames are 1/60 s long at speed scale 1, so a movement of N frames at speed
// s completes after N / (60 s) seconds. The update after `play` reports START and moves the
// playhead by its whole dt; frame f's events fire in the update in which the playhead reaches f
// (in frame order; `currentFrameIndex` is where the playhead is then); at N a looping movement
// reports LOOP_COMPLETE and goes on from frame 0, any other reports COMPLETE once and holds its
// last frame. The blend (`durationTo`) is kept but changes no timing: nothing is drawn.
//
// A movement the data lacks is logged once when played and completes at the next update (START,
// then COMPLETE with its name), so clean-up code runs. Callbacks may play, stop, remove or release
// the armature: it stays alive until its update returns, and the update stops at any such change.
class ArmatureAnimation : public Ref {
public:
    // Frames of a movement per second at speed scale 1.
    static constexpr double kFramesPerSecond = 60.0;

    // Made by its armature; `data` outlives it.
    ArmatureAnimation(Armature* armature, const AnimationData* data);

    // `durationTo` < 0 takes the movement's own blend; `loop` < 0 its own loop flag, 0 plays once,
    // > 0 loops. Playing restarts from frame 0, also for the movement already playing.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    // By the movement's place in the file; a place out of range is logged and completes at once.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // The current movement from `frameIndex` (0 .. duration - 1), playing or paused there. Without a
    // current movement, or with a frame out of range, logged and ignored.
    void gotoAndPlay(int frameIndex);
    void gotoAndPause(int frameIndex);
    // Ends playing without a COMPLETE event; the movement and frame stay.
    void stop();
    void pause();
    void resume();

    // Frames per frame-time; 0 freezes the playhead. A negative or non-finite value is logged and 0 used.
    void setSpeedScale(float speedScale);
    float getSpeedScale() const { return speedScale_; }

    // The callbacks get a copy of what they need: they may replace or clear themselves.
    void setMovementEventCallFunc(MovementEventCallback callback) { movementCallback_ = std::move(callback); }
    void setFrameEventCallFunc(FrameEventCallback callback) { frameCallback_ = std::move(callback); }

    // The movement played last ("" before the first), also once it completed or stopped.
    const std::string& getCurrentMovementID() const { return movementID_; }
    // 0 .. duration - 1 of the current movement; 0 without one.
    int getCurrentFrameIndex() const;
    // The current movement's duration in frames; 0 without one.
    int getRawDuration() const;
    // The blend given to the last play (or the movement's own), in frames.
    int getDurationTo() const { return durationTo_; }
    bool isLoop() const { return loop_; }
    // Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPause() const { return playing_ && paused_; }
    // The last movement reached its end (not looping) and nothing was played since.
    bool isComplete() const { return complete_; }
    int getMovementCount() const;
    // Never null (an armature without data has no movements).
    const AnimationData* getAnimationData() const { return data_; }

    // Called by the armature's update.
    void update(float dt);

private:
    void start(const std::string& movementID, const MovementData* movement, int durationTo, int loop);
    void jumpTo(int frameIndex, bool paused, const char* caller);
    // Whether the update may go on after a callback.
    bool stillCurrent(std::uint64_t generation) const;
    void emitMovementEvent(MovementEventType type);
    // Fires the events up to `frame`; answers false when a callback interrupted the update.
    bool fireFrameEvents(int frame, std::uint64_t generation);

    Armature* armature_;
    const AnimationData* data_;
    const MovementData* movement_ = nullptr;
    std::string movementID_;
    double position_ = 0.0;  // in frames
    size_t nextEvent_ = 0;
    int durationTo_ = 0;
    float speedScale_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool complete_ = false;
    // Bumped by every play, jump, stop and pause, so an update notices what its callbacks did.
    std::uint64_t generation_ = 0;
    MovementEventCallback movementCallback_;
    FrameEventCallback frameCallback_;
};

}  // namespace engine
