/*
 * Builds the text payloads for the backend: each database row, or each open message, becomes one
 * record, and the records are appended in order. The columns of a query set the order of the
 * fields, so changing a SELECT changes the format. An empty table gives an empty payload.
 */
#include "game/data/SyncPayloads.h"

#include "game/data/CppSQLCipherDB.h"
#include "game/data/DataManager.h"
#include "game/data/SyncRecords.h"

namespace {

// Rows (3, 2) and (5, 1) give "3,2;5,1;".
std::string rowsOf(CppSQLCipherDB& db, const std::string& sql) {
    std::string payload;
    for (const auto& row : LocalDatabase::readRows(db, sql))
        payload += SyncRecords::record(row);
    return payload;
}

}  // namespace

std::string SyncPayloads::levels(CppSQLCipherDB& db) {
    return rowsOf(db, "SELECT id, score, stars, lastretry FROM levels");
}

std::string SyncPayloads::amounts(CppSQLCipherDB& db, LocalDatabase::AmountTable table) {
    return rowsOf(db, table == LocalDatabase::AmountTable::Boosters ? "SELECT id, amount FROM boosters"
                                                                    : "SELECT id, amount FROM powers");
}

std::string SyncPayloads::magicFood(CppSQLCipherDB& db) {
    return rowsOf(db, "SELECT id FROM magicfood");
}

std::string SyncPayloads::roadblockFriends(CppSQLCipherDB& db) {
    // The friends column has commas of its own: "4,a,b;" splits into three fields, and
    // SyncRecords::rest from index 1 puts "a,b" together again.
    return rowsOf(db, "SELECT id, friends FROM roadblock_friends");
}

std::string SyncPayloads::messages(const std::vector<managers::msgItem>& messages) {
    std::string payload;
    for (const managers::msgItem& message : messages) {
        if (message.status == managers::DataManager::MSG_DONE) continue;
        payload += SyncRecords::record({message.id, message.from, std::to_string(message.type),
                                        SyncRecords::withoutSeparators(message.text),
                                        std::to_string(message.status)});
    }
    return payload;
}

std::string SyncPayloads::syncMarker() {
    return SyncRecords::record({"sync", std::to_string(managers::DataManager::SYNC_MARKER)});
}
