#pragma once

#include "engine/platform/UserDefault.h"
#include "game/data/CppSQLCipherDB.h"

// One save of the player's data as a whole (the end of a won level): its statements reach the database
// in one transaction, so a kill leaves all of it or none, and the settings file is written once, after
// the commit. Saves nest.
class PlayerDataSave {
public:
    // The data manager's database.
    PlayerDataSave();
    PlayerDataSave(const PlayerDataSave&) = delete;
    PlayerDataSave& operator=(const PlayerDataSave&) = delete;

private:
    // Declared so that the transaction commits before the settings are written.
    engine::UserDefault::Batch settings_;
    CppSQLCipherDB::Transaction transaction_;
};
