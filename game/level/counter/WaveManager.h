#pragma once

#include "game/level/counter/WaveManagerBase.h"

struct CustomerData;

// The customers' waves: "WaveManagerSpawnCustomer" with the record of each arrival, then
// "WaveManagerWaveEnded".
class WaveManager : public WaveManagerBase<CustomerData> {
public:
    static const std::string& SPAWN_CUSTOMER;
    static const std::string& WAVE_ENDED;

    static WaveManager* create();
    WaveManager();
    void onCallCreateCustomer(CustomerData* record) { announce(record); }

protected:
    void onCallCreate(CustomerData* record) override { onCallCreateCustomer(record); }
};
