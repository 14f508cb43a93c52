#include "game/level/counter/WaveManager.h"

#include "game/content/LevelXMLReader.h"

const std::string WaveManager::SPAWN_CUSTOMER = "WaveManagerSpawnCustomer";
const std::string WaveManager::WAVE_ENDED = "WaveManagerWaveEnded";

WaveManager::WaveManager() : WaveManagerBase(SPAWN_CUSTOMER, WAVE_ENDED) {}

WaveManager* WaveManager::create() {
    return engine::createAndInit<WaveManager>();
}
