#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class EventCustom;
}

class MoneyAnimation;

// What the customer area and the glasses row share: the level's records and products, the waves
// that bring the owners of the orders (customers or glasses) to the counter, the list of those
// present, and their leaving at the area's next update after they said they are ready to go.
template <typename Owner, typename Record, typename Waves>
class CounterArea : public engine::Node {
public:
    ~CounterArea() override;

    void setAvailableProductList(const std::vector<std::string>& products) { products_ = products; }
    void startWaves(bool shuffle);
    void pauseWaveManager();
    void resumeWaveManager();
    void checkCreateCustomer(bool nobodyWaiting);
    // Combo food ("moveComboFunction"), arrivals and the wave's end.
    void onEvent(engine::EventCustom* event);
    void onWaveEnded() { wavesPaused_ = true; }
    // The owner leaves the list at the area's next update.
    void onReadyToRemove(Owner* owner);

    Waves* getWaveManager() const { return waveManager_.get(); }
    bool areWavesPaused() const { return wavesPaused_; }

protected:
    // The waves, the money flight and the listeners; the derived `init` calls it last.
    bool initCounter();
    void setRecords(std::vector<Record>& records);
    virtual void moveDoneCombo(engine::EventCustom* event) = 0;
    virtual void onCustomerSpawned(Record* record) = 0;
    // Every owner present is gone or served.
    bool nobodyWaiting() const;
    // Drops the owners that are ready to go; answers whether any went.
    bool dropLeaving();
    // Unless the waves ended, their clock; then every owner's.
    void tickWavesAndOwners(float dt);
    // The counts a food event carries, or null (logged) without them.
    static const std::map<int, int>* countsOf(engine::EventCustom* event);

    // Each holds one reference.
    std::vector<Owner*> owners_;
    // The level reader's records (it outlives the level).
    std::vector<Record*> records_;
    std::vector<std::string> products_;
    engine::RefPtr<MoneyAnimation> moneyAnimation_;

private:
    void addListener(const std::string& name);

    // Owners ready to go, still held by `owners_` until the next update lets them go.
    std::vector<Owner*> leaving_;
    // The owners one update walks (the list may change under it), kept so that a frame allocates nothing.
    std::vector<Owner*> ticking_;
    engine::RefPtr<Waves> waveManager_;
    bool wavesPaused_ = true;
};
