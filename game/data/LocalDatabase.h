#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/CppSQLCipherDB.h"

// The player's local database: its file, its 15 tables, the seeded user row and the statements that
// write it. Every value is bound as a parameter; table and column names come from the fixed sets here.
class LocalDatabase {
public:
    static constexpr const char* kFileName = "9279969M-542T-1RPTX4";

    enum class LevelColumn { Score, Stars, LastRetry };
    // The tables that hold one id per row.
    enum class IdTable { MagicFood, LevelIntro, BoosterIntro, Story, WhatsNew, VideoBooster };
    // The tables with an amount per id.
    enum class AmountTable { Boosters, Powers };

    // The 15 tables in creation order.
    static const std::vector<std::string>& tableNames();

    // Start-up: logs "DB open", opens the file (the pass phrase is the host's) and checks that it reads
    // whole. A file that cannot be opened or read whole is closed again, never written, and named in the
    // log: answers false. Else the tables are created and the user row seeded; a failure there is
    // logged as "SQLite3 error" (the database's failure listener hears it) and start-up goes on.
    static bool initialize(CppSQLCipherDB& db);
    // Reads through every table of the file: true only for a database that reads whole.
    static bool readsWhole(CppSQLCipherDB& db, std::string& firstProblem);
    // "create table if not exists" for each table.
    static void createTables(CppSQLCipherDB& db);
    // Inserts the user row (0, '', '', -999, 0) unless it is there.
    static void seedUser(CppSQLCipherDB& db);
    // Drops the named table when it is one of the schema's (anything else is refused with a log line).
    static void dropTable(CppSQLCipherDB& db, const std::string& table);

    // Writes (each throws CppSQLCipherException when its statement fails).
    static void upsertLevel(CppSQLCipherDB& db, int level, LevelColumn column, int value);
    // Inserts (level, stars, score, lastretry) only when the level has no row yet.
    static void insertLevelRow(CppSQLCipherDB& db, int level, int stars, int score, int lastRetry);
    static void upsertAmount(CppSQLCipherDB& db, AmountTable table, int id, int amount);
    static void upsertTotalScore(CppSQLCipherDB& db, const std::string& leaderboardId,
                                 long long scrambledTotal);
    static void upsertRoadblockFriends(CppSQLCipherDB& db, int roadblock, const std::string& friends);
    static void upsertAchievementProperty(CppSQLCipherDB& db, const std::string& name, int value);
    static void updateUserLives(CppSQLCipherDB& db, int lives);
    static void updateUserRoadblock(CppSQLCipherDB& db, int roadblocks);
    static void updateUserFbId(CppSQLCipherDB& db, const std::string& fbId);
    static void updateUserName(CppSQLCipherDB& db, const std::string& name);
    static void insertId(CppSQLCipherDB& db, IdTable table, int id);
    // An inbox message whose reward was granted.
    static void insertGranted(CppSQLCipherDB& db, const std::string& key);

    // Every row of the query as texts. The cursor is closed before the caller acts on them: the helper
    // has one cursor, and acting may run statements.
    static std::vector<std::vector<std::string>> readRows(CppSQLCipherDB& db, const std::string& sql,
                                                          const std::vector<std::string>& values = {});

    // What the file holds now (the runner reports it after a save), or nothing.
    struct LevelRow {
        long long score = 0;
        long long stars = 0;
        long long lastRetry = 0;
    };
    static std::optional<LevelRow> readLevel(CppSQLCipherDB& db, int level);
    static std::optional<long long> readUserLives(CppSQLCipherDB& db);
};
