/*
 * Moves a playhead, counted in frames, through one movement and reports its start, frame events,
 * loop ends and completion through callbacks. Playing, jumping, pausing and stopping only set
 * state; the moving and firing happen in update. A callback may call back into the animation, so
 * play, jumps, stop and an effective pause raise a generation number, and update gives up its work
 * when the number has changed or the armature no longer advances.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/base/Log.h"
#include "engine/scene/Timing.h"

namespace engine {
namespace {

// The playhead with the same tolerance as `timeReached` (frame times do not sum exactly).
double frameSum(double position) {
    // At 29.99998 the tolerance is about 0.00003, which gives 30.00001, so the playhead counts as
    // being in frame 30.
    return position + 1e-6 * std::max(1.0, position);
}

// The frame the playhead is in.
int frameAt(double position) {
    return static_cast<int>(std::floor(frameSum(position)));
}

// frameAt(position) >= frame, without the rounding.
bool frameReached(double position, int frame) {
    return frameSum(position) >= frame;
}

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature, const AnimationData* data)
    : armature_(armature), data_(data) {}

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
    const MovementData* movement = data_->getMovement(movementName);
    if (!movement) {
        log("Armature '%s': no movement '%s'; it completes at once", armature_->getName().c_str(),
            movementName.c_str());
    }
    start(movementName, movement, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const MovementData* movement = data_->getMovementAt(index);
    if (!movement) {
        log("Armature '%s': no movement at index %d (it has %d); it completes at once",
            armature_->getName().c_str(), index, getMovementCount());
        start("", nullptr, durationTo, loop);
        return;
    }
    start(movement->name, movement, durationTo, loop);
}

void ArmatureAnimation::start(const std::string& movementID, const MovementData* movement, int durationTo,
                              int loop) {
    ++generation_;
    movementID_ = movementID;
    movement_ = movement;
    // A negative `loop` takes the movement's own setting, 0 plays once and a positive value
    // repeats. Without a movement there is no looping, so it can complete.
    loop_ = movement && (loop < 0 ? movement->loop : loop > 0);
    durationTo_ = durationTo >= 0 ? durationTo : (movement ? movement->durationTo : 0);
    position_ = 0.0;
    nextEvent_ = 0;
    playing_ = true;
    paused_ = false;
    // START is not sent from here but by the next update.
    started_ = false;
    complete_ = false;
}

void ArmatureAnimation::gotoAndPlay(int frameIndex) {
    jumpTo(frameIndex, false, "gotoAndPlay");
}

void ArmatureAnimation::gotoAndPause(int frameIndex) {
    jumpTo(frameIndex, true, "gotoAndPause");
}

// A jump keeps `started_`, so it does not make a movement send START a second time.
void ArmatureAnimation::jumpTo(int frameIndex, bool paused, const char* caller) {
    if (!movement_) {
        log("Armature '%s': %s(%d) without a current movement; ignored", armature_->getName().c_str(), caller,
            frameIndex);
        return;
    }
    // With a duration of 30, frames 0 to 29 are accepted and 30 is refused.
    if (frameIndex < 0 || frameIndex >= movement_->duration) {
        log("Armature '%s': %s(%d) outside movement '%s' (frames 0..%d); ignored",
            armature_->getName().c_str(), caller, frameIndex, movementID_.c_str(), movement_->duration - 1);
        return;
    }
    ++generation_;
    position_ = frameIndex;
    // The events of that frame fire at the next update.
    const auto& events = movement_->frameEvents;
    // With events at frames 5, 12 and 20, a jump to 12 gives index 1, so the event at 12 fires
    // again; a jump to 13 gives index 2. This relies on events being in frame order.
    nextEvent_ =
        static_cast<size_t>(std::find_if(events.begin(), events.end(),
                                         [&](const FrameEventData& e) { return e.frame >= frameIndex; }) -
                            events.begin());
    // Set for gotoAndPause too, so that `resume` can carry on from the frame.
    playing_ = true;
    paused_ = paused;
    complete_ = false;
}

// The movement and position are kept, so a later jump still has a movement to work on.
void ArmatureAnimation::stop() {
    ++generation_;
    playing_ = false;
    paused_ = false;
}

void ArmatureAnimation::pause() {
    if (!playing_) return;
    // Makes an update in progress stop after the callback that paused it, even if that callback
    // also resumes.
    ++generation_;
    paused_ = true;
}

void ArmatureAnimation::resume() {
    paused_ = false;
}

void ArmatureAnimation::setSpeedScale(float speedScale) {
    if (!std::isfinite(speedScale) || speedScale < 0.0f) {
        log("Armature '%s': speed scale %g is not allowed; 0 used", armature_->getName().c_str(),
            static_cast<double>(speedScale));
        speedScale = 0.0f;
    }
    speedScale_ = speedScale;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
    if (!movement_) return 0;
    // Callbacks can run while the playhead is past the end: with 30 frames, position 31.5 reads as
    // frame 29.
    return std::clamp(frameAt(position_), 0, movement_->duration - 1);
}

int ArmatureAnimation::getRawDuration() const {
    return movement_ ? movement_->duration : 0;
}

int ArmatureAnimation::getMovementCount() const {
    return data_->getMovementCount();
}

bool ArmatureAnimation::stillCurrent(std::uint64_t generation) const {
    return generation == generation_ && armature_->isAdvancing();
}

void ArmatureAnimation::emitMovementEvent(MovementEventType type) {
    if (!movementCallback_) return;
    // Copies: the callback may replace itself or play another movement.
    MovementEventCallback callback = movementCallback_;
    const std::string movementID = movementID_;
    callback(armature_, type, movementID);
}

// Answers false when a callback changed the playback or halted the armature; the caller must then
// leave the state as it is.
bool ArmatureAnimation::fireFrameEvents(int frame, std::uint64_t generation) {
    const auto& events = movement_->frameEvents;
    while (nextEvent_ < events.size() && events[nextEvent_].frame <= frame) {
        // The index moves on before the callback, so a jump made inside it sets its own next event
        // without being overwritten.
        const FrameEventData& event = events[nextEvent_++];
        // Events passed without a callback are still used up; one set later does not receive them.
        if (!frameCallback_) continue;
        FrameEventCallback callback = frameCallback_;
        const std::string name = event.name;
        callback(armature_->getBone(event.bone), name, event.frame, frame);
        if (!stillCurrent(generation)) return false;
    }
    return true;
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_) return;
    const std::uint64_t generation = generation_;
    if (!started_) {
        started_ = true;
        emitMovementEvent(MovementEventType::START);
        if (!stillCurrent(generation)) return;
    }
    if (!movement_) {
        // State is settled before the callback, so a movement started inside it is not undone
        // here.
        playing_ = false;
        complete_ = true;
        emitMovementEvent(MovementEventType::COMPLETE);
        return;
    }
    position_ += static_cast<double>(dt) * kFramesPerSecond * speedScale_;
    const int duration = movement_->duration;
    const auto& events = movement_->frameEvents;
    // One long frame can cover several rounds. With duration 30 and position 65, the first two
    // rounds wrap to 35 and then 5, each sending LOOP_COMPLETE, and the third returns.
    while (true) {
        const bool atEnd = timeReached(position_, duration);
        // Most updates reach neither the end nor the next event's frame: nothing to fire.
        if (!atEnd && (nextEvent_ >= events.size() || !frameReached(position_, events[nextEvent_].frame)))
            return;
        // At the end, events up to the last frame fire first, so overshooting does not skip them.
        if (!fireFrameEvents(atEnd ? duration - 1 : frameAt(position_), generation)) return;
        if (!atEnd) return;
        if (!loop_) {
            // Rests on the last frame instead of past it.
            position_ = duration - 1;
            playing_ = false;
            complete_ = true;
            emitMovementEvent(MovementEventType::COMPLETE);
            return;
        }
        // The end test has a tolerance, so the position may be slightly below the duration; the
        // difference would then be negative.
        position_ = std::max(0.0, position_ - duration);
        nextEvent_ = 0;
        emitMovementEvent(MovementEventType::LOOP_COMPLETE);
        if (!stillCurrent(generation)) return;
    }
}

}  // namespace engine
