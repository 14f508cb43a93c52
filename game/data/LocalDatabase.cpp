/*
 * Opens the player's save through SQLCipher, checks it, creates its tables and runs the statements
 * that read and write it. The functions work on the connection passed in and keep no player data
 * themselves. `initialize` has to come first and answer true, since a refused file is closed
 * again. Values stored by key go through one insert-then-update helper that leaves a row's other
 * columns alone, while the user writes change one seeded row. Reads copy their values out and
 * finish the cursor before they return.
 */
#include "game/data/LocalDatabase.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/data/CppSQLCipherException.h"

namespace {

struct Table {
    const char* name;
    const char* columns;
};

// The schema, in creation order; every table has its id column as primary key.
constexpr Table kTables[] = {
    {"levels",
     "id INTEGER NOT NULL PRIMARY KEY, score INTEGER NOT NULL DEFAULT '0', stars INTEGER NOT NULL DEFAULT "
     "'0', "
     "lastretry INTEGER NOT NULL DEFAULT '0'"},
    {"user", "id INTEGER NOT NULL PRIMARY KEY, name TEXT, fbid TEXT, lives INTEGER(4), roadblock INTEGER"},
    {"boosters", "id INTEGER NOT NULL PRIMARY KEY, amount INTEGER(4)"},
    {"powers", "id INTEGER NOT NULL PRIMARY KEY, amount INTEGER(4)"},
    {"magicfood", "id INTEGER NOT NULL PRIMARY KEY"},
    {"level_intro", "id INTEGER NOT NULL PRIMARY KEY"},
    {"booster_intro", "id INTEGER NOT NULL PRIMARY KEY"},
    {"roadblock_friends", "id INTEGER NOT NULL PRIMARY KEY, friends TEXT"},
    {"story", "id INTEGER NOT NULL PRIMARY KEY"},
    {"ach_props", "id TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL DEFAULT '0'"},
    {"leaderboards", "id TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL DEFAULT '0'"},
    {"spender", "id INTEGER NOT NULL PRIMARY KEY"},
    {"whatsnew", "id INTEGER NOT NULL PRIMARY KEY"},
    {"videobooster", "id INTEGER NOT NULL PRIMARY KEY"},
    // The inbox gifts whose reward was granted, so a replayed completion grants nothing.
    {"inbox_granted", "id TEXT NOT NULL PRIMARY KEY"},
};

// By the order of LocalDatabase::LevelColumn and LocalDatabase::IdTable.
constexpr const char* kLevelColumns[] = {"score", "stars", "lastretry"};
constexpr const char* kIdTables[] = {"magicfood", "level_intro", "booster_intro",
                                     "story",     "whatsnew",    "videobooster"};

// The enum value is the array index, so a new column needs its name at the same position:
// `LastRetry` is 2 and gives "lastretry".
const char* levelColumn(LocalDatabase::LevelColumn column) {
    return kLevelColumns[static_cast<size_t>(column)];
}
const char* idTable(LocalDatabase::IdTable table) {
    return kIdTables[static_cast<size_t>(table)];
}

// Numbers are bound as text; SQLite turns them back into integers for the integer columns, in
// comparisons too.
std::string text(int value) {
    return std::to_string(value);
}

// Insert-or-ignore of the key and value, then an update of the value where the key matches; with
// `onlyWhenPresent` the update runs only when the insert changed nothing.
void upsert(CppSQLCipherDB& db, const std::string& table, const std::string& column, const std::string& key,
            const std::string& value, bool onlyWhenPresent) {
    // Only the key and this column are given, so the others of a new row take their defaults. A
    // replace would also reset them in an existing row.
    db.execDML("INSERT OR IGNORE INTO " + table + " (id, " + column + ") VALUES (?, ?)", {key, value});
    // `changes()` counts the rows of the last write on this connection, so no other write may come
    // between the two statements: 0 after an ignored insert lets the update run, 1 after a real
    // one skips it.
    db.execDML("UPDATE " + table + " SET " + column + " = ? WHERE " +
                   (onlyWhenPresent ? "changes() = 0 AND " : "") + "id = ?",
               {value, key});
}

}  // namespace

const std::vector<std::string>& LocalDatabase::tableNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Table& table : kTables)
            list.emplace_back(table.name);
        return list;
    }();
    return names;
}

bool LocalDatabase::initialize(CppSQLCipherDB& db) {
    engine::log("DB open");
    db.open(kFileName, "");
    // A damaged file can still open and even take writes, which would bury what is left of it.
    if (std::string problem; !readsWhole(db, problem)) {
        db.close();
        engine::log(
            "LocalDatabase: the save \"%s\" cannot be opened (%s); it is left as it is and nothing "
            "is written to it",
            kFileName, problem.c_str());
        return false;
    }
    try {
        // The schema in one commit: one round of syncs on a fresh device.
        CppSQLCipherDB::Transaction schema(db);
        createTables(db);
        seedUser(db);
    } catch (const CppSQLCipherException& e) {
        engine::log("SQLite3 error: %s", e.errorMessage().c_str());
    }
    // Also true after a failed schema: the answer tells that the file was read whole, not that
    // each table exists.
    return true;
}

bool LocalDatabase::readsWhole(CppSQLCipherDB& db, std::string& firstProblem) {
    std::vector<std::string> answers;
    // SQLite answers a single row "ok" for a sound file, else rows that name problems. This check
    // does not compare indexes with their tables, which makes it quicker than the full integrity
    // check.
    CppSQLCipherQuery check = db.execQuery("PRAGMA quick_check");
    for (; !check.eof(); check.nextRow())
        answers.push_back(check.getStringField(0));
    check.finalize();
    if (answers.size() == 1 && answers.front() == "ok") return true;
    firstProblem =
        answers.empty() ? "it does not open as this game's database" : "damaged: " + answers.front();
    return false;
}

void LocalDatabase::createTables(CppSQLCipherDB& db) {
    for (const Table& table : kTables) {
        // An existing table keeps its columns, so a column added to the list above reaches only
        // tables created afterwards.
        db.execDML(std::string("create table if not exists ") + table.name + " (" + table.columns + ")");
    }
}

void LocalDatabase::seedUser(CppSQLCipherDB& db) {
    // Ignored when the row exists, so a saved player is kept. The user updates match id 0 and
    // would change nothing, without an error, if this row were absent.
    db.execDML("INSERT OR IGNORE INTO user (id, name, fbid, lives, roadblock) VALUES (?, ?, ?, ?, ?)",
               {"0", "", "", "-999", "0"});
}

void LocalDatabase::upsertLevel(CppSQLCipherDB& db, int level, LevelColumn column, int value) {
    // Stars 3 for level 7 makes a row with score 0 and lastretry 0 if there is none, else changes
    // just the stars.
    upsert(db, "levels", levelColumn(column), text(level), text(value), true);
}

void LocalDatabase::insertLevelRow(CppSQLCipherDB& db, int level, int stars, int score, int lastRetry) {
    // The values follow the column order named here, stars before score, not that of the table.
    db.execDML("INSERT OR IGNORE INTO levels (id, stars, score, lastretry) VALUES (?, ?, ?, ?)",
               {text(level), text(stars), text(score), text(lastRetry)});
}

void LocalDatabase::upsertAmount(CppSQLCipherDB& db, AmountTable table, int id, int amount) {
    // The amount replaces the stored one and is not added to it: 5 stored and 2 given leaves 2.
    upsert(db, table == AmountTable::Boosters ? "boosters" : "powers", "amount", text(id), text(amount),
           false);
}

void LocalDatabase::upsertTotalScore(CppSQLCipherDB& db, const std::string& leaderboardId,
                                     long long scrambledTotal) {
    // Converted here because `text` takes an int, which could cut a long long short.
    upsert(db, "leaderboards", "value", leaderboardId, std::to_string(scrambledTotal), true);
}

void LocalDatabase::upsertRoadblockFriends(CppSQLCipherDB& db, int roadblock, const std::string& friends) {
    upsert(db, "roadblock_friends", "friends", text(roadblock), friends, false);
}

void LocalDatabase::upsertAchievementProperty(CppSQLCipherDB& db, const std::string& name, int value) {
    upsert(db, "ach_props", "value", name, text(value), false);
}

void LocalDatabase::updateUserLives(CppSQLCipherDB& db, int lives) {
    db.execDML("UPDATE user SET lives = ? WHERE id = 0", {text(lives)});
}

void LocalDatabase::updateUserRoadblock(CppSQLCipherDB& db, int roadblocks) {
    db.execDML("UPDATE user SET roadblock = ? WHERE id = 0", {text(roadblocks)});
}

void LocalDatabase::updateUserFbId(CppSQLCipherDB& db, const std::string& fbId) {
    db.execDML("UPDATE user SET fbid = ? WHERE id = 0", {fbId});
}

void LocalDatabase::updateUserName(CppSQLCipherDB& db, const std::string& name) {
    db.execDML("UPDATE user SET name = ? WHERE id = 0", {name});
}

void LocalDatabase::dropTable(CppSQLCipherDB& db, const std::string& table) {
    const auto& known = tableNames();
    // A table name can't be bound as a parameter and has to be joined into the statement, so only
    // names from the schema get through.
    if (std::find(known.begin(), known.end(), table) == known.end()) {
        engine::log("LocalDatabase: no table %s to drop", table.c_str());
        return;
    }
    // The table stays away until `createTables` runs again; the user table then needs `seedUser`
    // as well.
    db.execDML("DROP TABLE IF EXISTS " + table);
}

void LocalDatabase::insertId(CppSQLCipherDB& db, IdTable table, int id) {
    db.execDML(std::string("INSERT OR IGNORE INTO ") + idTable(table) + " (id) VALUES (?)", {text(id)});
}

void LocalDatabase::insertGranted(CppSQLCipherDB& db, const std::string& key) {
    // The key is stored as text because it can look like "0:42:3" as well as a bare id.
    db.execDML("INSERT OR IGNORE INTO inbox_granted (id) VALUES (?)", {key});
}

std::vector<std::vector<std::string>> LocalDatabase::readRows(CppSQLCipherDB& db, const std::string& sql,
                                                              const std::vector<std::string>& values) {
    std::vector<std::vector<std::string>> rows;
    CppSQLCipherQuery query = db.execQuery(sql, values);
    while (!query.eof()) {
        // Fields are copied before `nextRow` moves the cursor on; a query without rows gives an
        // empty list.
        std::vector<std::string> row;
        for (int column = 0; column < query.numFields(); ++column)
            row.push_back(query.getStringField(column));
        rows.push_back(std::move(row));
        query.nextRow();
    }
    query.finalize();
    return rows;
}

std::optional<LocalDatabase::LevelRow> LocalDatabase::readLevel(CppSQLCipherDB& db, int level) {
    std::optional<LevelRow> row;
    CppSQLCipherQuery query =
        db.execQuery("SELECT score, stars, lastretry FROM levels WHERE id = ?", {text(level)});
    // Fields are numbered by their order in the SELECT. The id is the primary key, so there is one
    // row at most, and a missing level stays distinct from a row of zeros.
    if (!query.eof()) row = LevelRow{query.getInt64Field(0), query.getInt64Field(1), query.getInt64Field(2)};
    query.finalize();
    return row;
}

std::optional<long long> LocalDatabase::readUserLives(CppSQLCipherDB& db) {
    std::optional<long long> lives;
    CppSQLCipherQuery query = db.execQuery("SELECT lives FROM user WHERE id = 0");
    if (!query.eof()) lives = query.getInt64Field(0);
    query.finalize();
    return lives;
}
