#include "game/level/counter/WaveManagerGlasses.h"

#include "game/content/LevelXMLReader.h"

const std::string WaveManagerGlasses::SPAWN_GLASS = "WaveManagerSpawnGlass";
const std::string WaveManagerGlasses::WAVE_ENDED = "WaveManagerWaveEndedGlasses";

WaveManagerGlasses::WaveManagerGlasses() : WaveManagerBase(SPAWN_GLASS, WAVE_ENDED) {}

WaveManagerGlasses* WaveManagerGlasses::create() {
    return engine::createAndInit<WaveManagerGlasses>();
}
