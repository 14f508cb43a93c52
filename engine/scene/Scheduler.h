#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

using SchedulerFunc = std::function<void(float)>;

// Repeat count of a callback that runs until it is unscheduled.
inline constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;

// Per-frame updates and timed callbacks of targets. A scheduler advances only when its owner calls
// `update(dt)` (the director's, once a frame; a private one, from its owner's update).
//
// Within one `update`: per-frame updates run first, by priority (lower first; equal priorities
// in the order they were scheduled), then timed callbacks in the order they were scheduled.
// Scheduling and unscheduling during an update are safe: what is added starts with the next
// update, what is removed does not run again. The scheduler holds no reference on its targets.
class Scheduler : public Ref {
public:
    // The director's action manager runs before every other update.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;

    Scheduler();
    ~Scheduler() override;

    void update(float dt);

    // `target->update(dt)` once per update. A target has at most one; scheduling it again keeps
    // the first.
    template <typename T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        // Called through a plain function, not a std::function: it runs every frame for every such target.
        addUpdate(
            nullptr,
            [](const void* object, float dt) { static_cast<T*>(const_cast<void*>(object))->update(dt); },
            target, priority, paused);
    }
    void scheduleUpdateCallback(const SchedulerFunc& callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    // A timed callback under (target, key). It first runs after `delay` seconds when `delay` > 0,
    // else after `interval` seconds (0: every update), then every `interval` seconds, `repeat` more
    // times (REPEAT_FOREVER: until unscheduled). It receives the time its period covered (the
    // frame's dt for a per-update callback). When several periods pass within one update it runs
    // once for each. Scheduling an existing (target, key) again only changes its interval.
    void schedule(const SchedulerFunc& callback, const void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, const void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // The pause state belongs to a target's schedules; a target with none has no state, and a
    // schedule added to a target that has some takes the target's state.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

private:
    struct TargetState;
    using UpdateCall = void (*)(const void* target, float dt);
    struct UpdateEntry {
        const void* target;
        int priority;
        std::uint64_t sequence;
        // Either the callback or, for a target's own update, the call.
        SchedulerFunc callback;
        UpdateCall call = nullptr;
        bool removed = false;
        // Its target's state (map nodes stay put); read only while the entry is not removed.
        TargetState* state = nullptr;
    };
    struct Timer {
        const void* target;
        std::string key;
        SchedulerFunc callback;
        float interval;
        unsigned int repeat;
        float delay;
        double elapsed = 0.0;
        unsigned int timesExecuted = 0;
        bool useDelay;
        bool removed = false;
        TargetState* state = nullptr;
    };
    struct TargetState {
        bool paused = false;
        int entries = 0;
        // Of them, per-frame updates (a crowded scene's nodes mostly have none, so their cleanup
        // walks nothing).
        int updates = 0;
    };

    void addUpdate(const SchedulerFunc* callback, UpdateCall call, const void* target, int priority,
                   bool paused);
    TargetState* addTargetEntry(const void* target, bool paused);
    void dropTargetEntry(const void* target);
    bool isPausedNow(const void* target) const;
    bool hasUpdate(const void* target) const;
    void advance(Timer& timer, float dt);
    // Answers false when the timer is spent (or was removed by its callback).
    bool fire(Timer& timer, float covered);
    void removeTimer(Timer& timer);
    void removeUpdate(UpdateEntry& entry);
    // Drops removed entries (not during an update).
    void purge() {
        if (!updating_ && removals_) purgeRemoved();
    }
    void purgeRemoved();
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    // The per-frame updates, those waiting to be sorted in included.
    template <typename Visit>
    void forEachUpdate(Visit&& visit);

    std::vector<std::unique_ptr<UpdateEntry>> updates_;  // sorted by (priority, sequence)
    std::vector<std::unique_ptr<Timer>> timers_;         // in scheduling order
    std::unordered_map<const void*, TargetState> targets_;
    // Purged update entries and dropped targets' map nodes, kept for the next ones: a node that
    // leaves the scene and comes back costs no heap.
    std::vector<std::unique_ptr<UpdateEntry>> spareUpdates_;
    std::vector<decltype(targets_)::node_type> spareTargets_;
    std::uint64_t sequence_ = 0;
    bool updating_ = false;
    // Something was marked removed since the last purge.
    bool removals_ = false;
    // Per-frame updates scheduled during an update, sorted in once it returns.
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
};

}  // namespace engine
