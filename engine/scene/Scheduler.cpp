#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Timing.h"

namespace engine {
namespace {

// How many purged entries and dropped targets are kept for reuse (a crowded scene's teardown
// gives the rest back to the heap).
constexpr std::size_t kSpareLimit = 256;

}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

Scheduler::TargetState* Scheduler::addTargetEntry(const void* target, bool paused) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        if (spareTargets_.empty()) {
            it = targets_.try_emplace(target).first;
        } else {
            auto node = std::move(spareTargets_.back());
            spareTargets_.pop_back();
            node.key() = target;
            node.mapped() = TargetState{};
            it = targets_.insert(std::move(node)).position;
        }
        it->second.paused = paused;
    }
    ++it->second.entries;
    return &it->second;
}

void Scheduler::dropTargetEntry(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || --it->second.entries > 0) return;
    if (spareTargets_.size() < kSpareLimit) {
        spareTargets_.push_back(targets_.extract(it));
    } else {
        targets_.erase(it);
    }
}

bool Scheduler::hasUpdate(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.updates > 0;
}

bool Scheduler::isPausedNow(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::scheduleUpdateCallback(const SchedulerFunc& callback, const void* target, int priority,
                                       bool paused) {
    addUpdate(&callback, nullptr, target, priority, paused);
}

void Scheduler::addUpdate(const SchedulerFunc* callback, UpdateCall call, const void* target, int priority,
                          bool paused) {
    // A crowded scene's nodes mostly schedule their first update: no walk for them.
    if (hasUpdate(target)) {
        const UpdateEntry* existing = nullptr;
        forEachUpdate([&](UpdateEntry& entry) {
            if (!existing && entry.target == target && !entry.removed) existing = &entry;
        });
        if (existing) {
            if (existing->priority != priority) {
                log("Scheduler::scheduleUpdate: target already scheduled with priority %d; kept",
                    existing->priority);
            }
            return;
        }
    }
    UpdateEntry made{target, priority, ++sequence_, callback ? *callback : SchedulerFunc(), call};
    std::unique_ptr<UpdateEntry> entry;
    if (spareUpdates_.empty()) {
        entry = std::make_unique<UpdateEntry>(std::move(made));
    } else {
        entry = std::move(spareUpdates_.back());
        spareUpdates_.pop_back();
        *entry = std::move(made);
    }
    entry->state = addTargetEntry(target, paused);
    ++entry->state->updates;
    // The running update walks the list in place; what is scheduled meanwhile joins it afterwards.
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    auto place = std::upper_bound(updates_.begin(), updates_.end(), entry, [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
    });
    updates_.insert(place, std::move(entry));
}

template <typename Visit>
void Scheduler::forEachUpdate(Visit&& visit) {
    for (const auto& entry : updates_)
        visit(*entry);
    for (const auto& entry : pendingUpdates_)
        visit(*entry);
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (hasUpdate(target)) {
        forEachUpdate([&](UpdateEntry& entry) {
            if (entry.target == target && !entry.removed) removeUpdate(entry);
        });
    }
    purge();
}

void Scheduler::schedule(const SchedulerFunc& callback, const void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    if (key.empty()) {
        log("Scheduler::schedule: a callback needs a key");
        return;
    }
    for (const auto& timer : timers_) {
        if (timer->target == target && timer->key == key && !timer->removed) {
            timer->interval = interval;
            return;
        }
    }
    timers_.push_back(std::make_unique<Timer>(
        Timer{target, key, callback, std::max(0.0f, interval), repeat, delay, 0.0, 0, delay > 0.0f}));
    timers_.back()->state = addTargetEntry(target, paused);
}

void Scheduler::schedule(const SchedulerFunc& callback, const void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (const auto& timer : timers_) {
        if (timer->target == target && timer->key == key && !timer->removed) removeTimer(*timer);
    }
    purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& timer) {
        return timer->target == target && timer->key == key && !timer->removed;
    });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    // Every node going away asks; most never scheduled anything.
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        purge();
        return;
    }
    // Only a target with per-frame updates has entries in that list.
    if (it->second.updates > 0) {
        forEachUpdate([&](UpdateEntry& entry) {
            if (entry.target == target && !entry.removed) removeUpdate(entry);
        });
    }
    for (const auto& timer : timers_) {
        if (timer->target == target && !timer->removed) removeTimer(*timer);
    }
    purge();
}

void Scheduler::unscheduleAll() {
    forEachUpdate([&](UpdateEntry& entry) {
        if (!entry.removed) removeUpdate(entry);
    });
    for (const auto& timer : timers_) {
        if (!timer->removed) removeTimer(*timer);
    }
    purge();
}

void Scheduler::pauseTarget(const void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return isPausedNow(target);
}

void Scheduler::removeTimer(Timer& timer) {
    timer.removed = true;
    removals_ = true;
    dropTargetEntry(timer.target);
}

void Scheduler::removeUpdate(UpdateEntry& entry) {
    entry.removed = true;
    removals_ = true;
    --entry.state->updates;
    dropTargetEntry(entry.target);
}

void Scheduler::purgeRemoved() {
    // Entries stay in place during an update so that the walk over them stays valid.
    removals_ = false;
    for (auto& entry : updates_) {
        if (!entry->removed || spareUpdates_.size() >= kSpareLimit) continue;
        // Its callback goes now: what it holds must not outlive the entry.
        entry->callback = nullptr;
        spareUpdates_.push_back(std::move(entry));
    }
    std::erase_if(updates_, [](const auto& entry) { return !entry || entry->removed; });
    std::erase_if(timers_, [](const auto& timer) { return timer->removed; });
}

void Scheduler::update(float dt) {
    if (updating_) {
        log("Scheduler::update: called from within its own update; ignored");
        return;
    }
    // Most private schedulers have nothing scheduled most frames.
    if (updates_.empty() && timers_.empty()) return;
    updating_ = true;
    struct Done {
        Scheduler* self;
        ~Done() {
            self->updating_ = false;
            for (auto& entry : self->pendingUpdates_)
                self->insertUpdate(std::move(entry));
            self->pendingUpdates_.clear();
            self->purge();
        }
    } done{this};

    // Nothing is erased while updating and per-frame updates scheduled meanwhile wait aside, so the
    // walk goes over the lists in place; timers scheduled meanwhile are appended, past the walk's end.
    // Both start with the next update.
    const size_t updateCount = updates_.size();
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        UpdateEntry& entry = *updates_[i];
        if (entry.removed || entry.state->paused) continue;
        if (entry.call) {
            entry.call(entry.target, dt);
        } else {
            entry.callback(dt);
        }
    }
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& timer = *timers_[i];
        if (!timer.removed && !timer.state->paused) advance(timer, dt);
    }
}

void Scheduler::advance(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.useDelay) {
        if (!timeReached(timer.elapsed, timer.delay)) return;
        timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        timer.useDelay = false;
        if (!fire(timer, timer.delay)) return;
        // A per-update callback starts with the next update after its delay.
        if (timer.interval <= 0.0f) {
            timer.elapsed = 0.0;
            return;
        }
    }
    if (timer.interval <= 0.0f) {
        float covered = static_cast<float>(timer.elapsed);
        timer.elapsed = 0.0;
        fire(timer, covered);
        return;
    }
    while (!timer.removed && !timer.state->paused && timeReached(timer.elapsed, timer.interval)) {
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        if (!fire(timer, timer.interval)) return;
    }
}

bool Scheduler::fire(Timer& timer, float covered) {
    ++timer.timesExecuted;
    bool spent = timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat;
    // Removed before the call, so that the callback may schedule the same key again.
    if (spent) removeTimer(timer);
    // Timers are not freed during an update, so the callback survives unscheduling itself.
    timer.callback(covered);
    return !spent && !timer.removed;
}

}  // namespace engine
