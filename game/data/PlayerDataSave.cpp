/*
 * Ties a save to the data manager's database, which must exist.
 */
#include "game/data/PlayerDataSave.h"

#include "game/data/DataManager.h"

PlayerDataSave::PlayerDataSave() : transaction_(*managers::DataManager::getInstance()->getDB()) {}
