/*
 * Ties the shared wave logic to glass records: it hands the base the two glass event names, so
 * glasses are announced apart from the customers' waves.
 */
#include "game/level/counter/WaveManagerGlasses.h"

#include "game/content/LevelXMLReader.h"
#include "game/level/counter/CounterEvents.h"

const std::string& WaveManagerGlasses::SPAWN_GLASS = counterEventNames().WaveManagerSpawnGlass;
const std::string& WaveManagerGlasses::WAVE_ENDED = counterEventNames().WaveManagerWaveEndedGlasses;

WaveManagerGlasses::WaveManagerGlasses() : WaveManagerBase(SPAWN_GLASS, WAVE_ENDED) {}

WaveManagerGlasses* WaveManagerGlasses::create() {
    return engine::createAndInit<WaveManagerGlasses>();
}
