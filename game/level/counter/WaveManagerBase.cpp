/*
 * Turns counted moves into timed arrivals. `start` orders the records by count, and each later
 * call of `checkCreateCustomer` raises the count and queues what has come due as delayed calls on
 * the manager's own clock. When a delay runs out, `onCallCreate` leads back to `announce`, which
 * sends the events. `queued_` moves when a record is put on the clock and `spawned_` only when it
 * arrives, so the gap between them is what still waits.
 */
#include "game/level/counter/WaveManagerBase.h"

#include <algorithm>
#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/board/BoardRandom.h"
#include "game/content/LevelXMLReader.h"

template <typename Record>
WaveManagerBase<Record>::WaveManagerBase(std::string spawnEventName, std::string endedEventName)
    : spawnEventName_(std::move(spawnEventName)), endedEventName_(std::move(endedEventName)) {}

template <typename Record>
WaveManagerBase<Record>::~WaveManagerBase() {
    // The queued calls hold a bare `this`, so they are dropped before the members go.
    stop();
}

template <typename Record>
void WaveManagerBase<Record>::start(bool shuffle, const std::vector<Record*>& records) {
    BoardRandom::seedFromClock();
    records_ = records;
    total_ = static_cast<int>(records_.size());
    shuffle_ = shuffle;
    // Only the counts change hands; the records stay in place. The new counts are written into the
    // caller's own records, so they outlast this wave.
    if (shuffle_) {
        work_.clear();
        for (Record* record : records_)
            work_.push_back(record->movesToSpawn);
        for (size_t i = 1; i < work_.size(); ++i)
            std::swap(work_[i], work_[static_cast<size_t>(BoardRandom::draw(static_cast<int>(i) + 1))]);
        for (size_t i = 0; i < records_.size(); ++i)
            records_[i]->movesToSpawn = work_[i];
    }
    // `createCustomersByCountMove` stops at the first record not yet due, so it relies on this
    // order. Records with equal counts keep the order they were given in.
    std::stable_sort(records_.begin(), records_.end(),
                     [](const Record* a, const Record* b) { return a->movesToSpawn < b->movesToSpawn; });
    spawned_ = 0;
    queued_ = 0;
    count_ = 0;
    createCustomersByCountMove();
    started_ = true;
}

template <typename Record>
void WaveManagerBase<Record>::queue(engine::FiniteTimeAction* action) {
    // An arrival queued while the manager is paused starts paused too, and `resume` releases it.
    clock_.getActionManager()->addAction(action, this, isPaused());
}

template <typename Record>
bool WaveManagerBase<Record>::createCustomersByCountMove() {
    std::vector<engine::FiniteTimeAction*> steps;
    // With counts 0, 0 and 2, the start queues two records, arriving after 0.1 s and 0.2 s; count
    // 1 queues nothing and count 2 queues the third.
    while (queued_ < total_ && records_[static_cast<size_t>(queued_)]->movesToSpawn <= count_) {
        Record* record = records_[static_cast<size_t>(queued_++)];
        steps.push_back(engine::DelayTime::create(kArrivalGap));
        steps.push_back(engine::CallFunc::create([this, record] { onCallCreate(record); }));
    }
    if (steps.empty()) return false;
    queue(engine::Sequence::create(steps));
    return true;
}

template <typename Record>
void WaveManagerBase<Record>::checkCreateCustomer(bool nobodyWaiting) {
    if (!started_) return;
    const int before = spawned_;
    ++count_;
    const bool taken = createCustomersByCountMove();
    // `queued_ == before` means nobody is still on the clock, so two quick moves can't both pull a
    // record forward. With one spawned and the next due at count 5, the first move queues it after
    // 0.2 * 1 + 0.1 = 0.3 s.
    if (!taken && nobodyWaiting && queued_ == before && before < total_) {
        Record* record = records_[static_cast<size_t>(queued_++)];
        queue(engine::Sequence::create(
            engine::DelayTime::create(0.2f * static_cast<float>(before) + kArrivalGap),
            engine::CallFunc::create([this, record] { onCallCreate(record); }), nullptr));
    }
}

template <typename Record>
void WaveManagerBase<Record>::announce(Record* record) {
    // Raised before the event goes out, so a listener that asks `getSpawned` finds this record
    // already counted.
    ++spawned_;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent(spawnEventName_, record);
    if (spawned_ == total_) dispatcher->dispatchCustomEvent(endedEventName_);
}

template <typename Record>
void WaveManagerBase<Record>::update(float dt) {
    clock_.update(dt);
}

template <typename Record>
void WaveManagerBase<Record>::stop() {
    clock_.getActionManager()->removeAllActions();
}

template <typename Record>
void WaveManagerBase<Record>::pause() {
    engine::Node::pause();
    clock_.getActionManager()->pauseTarget(this);
}

template <typename Record>
void WaveManagerBase<Record>::resume() {
    engine::Node::resume();
    clock_.getActionManager()->resumeTarget(this);
}

template <typename Record>
void WaveManagerBase<Record>::cleanup() {
    stop();
    engine::Node::cleanup();
}

// The template's bodies are in this source file, so a new record type needs its own line here to
// link.
template class WaveManagerBase<CustomerData>;
template class WaveManagerBase<GlassData>;
