#pragma once

#include <string>
#include <vector>

#include "game/data/LocalDatabase.h"
#include "game/data/msgItem.h"

class CppSQLCipherDB;

// The synchronisation payloads the player's data sends the backend, built from the local database in
// table order (and the inbox's open messages) as the backend's text records.
class SyncPayloads {
public:
    // level,score,stars,lastretry;
    static std::string levels(CppSQLCipherDB& db);
    // id,amount; of the boosters or power-ups.
    static std::string amounts(CppSQLCipherDB& db, LocalDatabase::AmountTable table);
    // id;
    static std::string magicFood(CppSQLCipherDB& db);
    // id,friends; where friends is the comma-separated helpers.
    static std::string roadblockFriends(CppSQLCipherDB& db);
    // id,from,type,text,status; of every message not done. The text loses its separators (the
    // receiver words it again from the kind).
    static std::string messages(const std::vector<managers::msgItem>& messages);
    // The record of a send the backend may override with its own stock: "sync,-999;".
    static std::string syncMarker();
};
