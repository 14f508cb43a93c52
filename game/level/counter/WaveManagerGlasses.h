#pragma once

#include "game/level/counter/WaveManagerBase.h"

struct GlassData;

// The glasses' waves: "WaveManagerSpawnGlass" with the record of each arrival, then
// "WaveManagerWaveEndedGlasses".
class WaveManagerGlasses : public WaveManagerBase<GlassData> {
public:
    static const std::string& SPAWN_GLASS;
    static const std::string& WAVE_ENDED;

    static WaveManagerGlasses* create();
    WaveManagerGlasses();
    void onCallCreateGlass(GlassData* record) { announce(record); }

protected:
    void onCallCreate(GlassData* record) override { onCallCreateGlass(record); }
};
