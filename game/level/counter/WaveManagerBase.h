#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/ui/PrivateClock.h"

namespace engine {
class FiniteTimeAction;
}  // namespace engine

// Brings a level's records (customers or glasses) to the counter by counted moves: each record
// arrives once `movesToSpawn` moves were counted, 0.1 s after the one before it, and when nobody is
// waiting the next one comes early. Each arrival is a custom event carrying the record; the last
// one is followed at once by the wave's end event. Arrivals wait on a clock of the manager's own,
// which advances only through `update`.
template <typename Record>
class WaveManagerBase : public engine::Node {
public:
    static constexpr float kArrivalGap = 0.1f;

    ~WaveManagerBase() override;

    // Seeds the random draws, optionally shuffles who comes at which count, sorts the records by
    // their count and lets in those of count 0.
    void start(bool shuffle, const std::vector<Record*>& records);
    // One counted move, after the owner dealt with it.
    void checkCreateCustomer(bool nobodyWaiting);
    void update(float dt) override;
    // Drops the arrivals still waiting.
    void stop();
    // The waiting arrivals pause with the manager.
    void pause() override;
    void resume() override;
    void cleanup() override;

    int getTotal() const { return total_; }
    int getSpawned() const { return spawned_; }
    int getCount() const { return count_; }
    bool isStarted() const { return started_; }
    const std::vector<Record*>& getRecords() const { return records_; }
    const std::string& getSpawnEventName() const { return spawnEventName_; }
    const std::string& getEndedEventName() const { return endedEventName_; }

protected:
    WaveManagerBase(std::string spawnEventName, std::string endedEventName);
    // The arrival of a record: one more spawned, its event, and the wave's end after the last.
    void announce(Record* record);
    virtual void onCallCreate(Record* record) = 0;

private:
    // Queues the records whose count has come; answers whether there were any.
    bool createCustomersByCountMove();
    void queue(engine::FiniteTimeAction* action);

    std::string spawnEventName_;
    std::string endedEventName_;
    int total_ = 0;
    int spawned_ = 0;
    // Records queued so far (spawned, or waiting on the clock). Arrivals are taken from here on, so
    // a record queued early is never queued again by its count, nor twice by two quick moves.
    int queued_ = 0;
    bool shuffle_ = false;
    bool started_ = false;
    std::vector<Record*> records_;
    std::vector<int> work_;
    int count_ = 0;
    // Its own clock: arrivals wait while the area is not updated.
    PrivateClock clock_;
};
