/*
 * Ties the shared wave logic to customer records: it hands the base the two customer event names,
 * and the base does the counting, queuing and announcing.
 */
#include "game/level/counter/WaveManager.h"

#include "game/content/LevelXMLReader.h"
#include "game/level/counter/CounterEvents.h"

const std::string& WaveManager::SPAWN_CUSTOMER = counterEventNames().WaveManagerSpawnCustomer;
const std::string& WaveManager::WAVE_ENDED = counterEventNames().WaveManagerWaveEnded;

WaveManager::WaveManager() : WaveManagerBase(SPAWN_CUSTOMER, WAVE_ENDED) {}

WaveManager* WaveManager::create() {
    return engine::createAndInit<WaveManager>();
}
