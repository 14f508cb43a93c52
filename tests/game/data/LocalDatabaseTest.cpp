/*
 * Checks the encrypted save database both through the game's wrapper and through raw SQLite calls
 * on the closed file. The first cases share a fixture with a simulated Java host and a freshly
 * initialized database; they write through the static functions of LocalDatabase and read rows
 * back as text, fields joined by "|". The host records calls to the Java database helper, so the
 * order of statements and commits can be checked too. Later cases build their own host and
 * connection, because they need the save closed, damaged or reopened at a chosen moment.
 */
#include "game/data/LocalDatabase.h"

// Has to precede sqlite3.h, which declares sqlite3_key only when this macro is defined.
#define SQLITE_HAS_CODEC 1
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/bridge/jni/Helper.h"
#include "game/bridge/jni/HostClasses.h"
#include "game/data/CppSQLCipherException.h"
#include "host/jvm/Class.h"
#include "support/DamagedSave.h"
#include "support/JavaWorld.h"
#include "support/LogCapture.h"
#include "support/PlayerDataFixture.h"

namespace {

using Column = LocalDatabase::LevelColumn;

class LocalDatabaseTest : public ::testing::Test {
protected:
    // The helper needs the world's JNI environment before the database starts, since statements
    // run through a Java class.
    LocalDatabaseTest() {
        vavir::jni::Helper::initialize(java_.env());
        LocalDatabase::initialize(db_);
    }

    std::vector<std::string> rows(const std::string& sql, const std::vector<std::string>& values = {}) {
        return moxiban::testing::queryRows(db_, sql, values);
    }

    // Flattens the database into one list, so that two states compare with a single equality. The
    // headings tell apart equal rows of different tables, and ORDER BY id makes the result
    // independent of the order of writing.
    std::vector<std::string> dump() {
        std::vector<std::string> all;
        for (const std::string& table : LocalDatabase::tableNames()) {
            all.push_back("# " + table);
            for (const std::string& row : rows("SELECT * FROM " + table + " ORDER BY id"))
                all.push_back(row);
        }
        return all;
    }

    // Declared before db_ and so destroyed after it: the connection still has its Java side while
    // it closes.
    moxiban::testing::JavaWorld java_;
    CppSQLCipherDB db_;
};

TEST_F(LocalDatabaseTest, StartCreatesTheFifteenTablesAndTheUserRow) {
    std::vector<std::string> expected = LocalDatabase::tableNames();
    ASSERT_EQ(expected.size(), 15u);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), expected);
    EXPECT_EQ(rows("SELECT id, name, fbid, lives, roadblock FROM user"),
              std::vector<std::string>{"0|||-999|0"});
    EXPECT_EQ(rows("SELECT score, stars, lastretry FROM levels"), std::vector<std::string>{});
}

TEST_F(LocalDatabaseTest, ASecondStartChangesNothing) {
    LocalDatabase::updateUserLives(db_, 3);
    LocalDatabase::upsertLevel(db_, 1, Column::Score, 500);
    std::vector<std::string> before = dump();
    // Opens the same file while db_ still holds it. If this start wrote the user row again, lives
    // would fall from 3 back to the initial -999 and the dumps would differ.
    CppSQLCipherDB again;
    LocalDatabase::initialize(again);
    EXPECT_EQ(dump(), before);
}

TEST_F(LocalDatabaseTest, LevelColumnsUpsertIntoOneRow) {
    LocalDatabase::upsertLevel(db_, 5, Column::Score, 1200);
    LocalDatabase::upsertLevel(db_, 5, Column::Stars, 2);
    LocalDatabase::upsertLevel(db_, 5, Column::LastRetry, 4);
    // Score is written a second time: 1500 replaces 1200, while the stars and retry written in
    // between keep 2 and 4.
    LocalDatabase::upsertLevel(db_, 5, Column::Score, 1500);
    EXPECT_EQ(rows("SELECT id, score, stars, lastretry FROM levels"), std::vector<std::string>{"5|1500|2|4"});

    // The full-row insert leaves an existing row as it was and fills a new one.
    LocalDatabase::insertLevelRow(db_, 5, 3, 9999, 0);
    // The arguments run level, stars, score, retry, with stars before score unlike the columns: 6,
    // 1, 300, 2 reads back as 6|300|1|2.
    LocalDatabase::insertLevelRow(db_, 6, 1, 300, 2);
    EXPECT_EQ(rows("SELECT id, score, stars, lastretry FROM levels ORDER BY id"),
              (std::vector<std::string>{"5|1500|2|4", "6|300|1|2"}));
}

TEST_F(LocalDatabaseTest, EveryWritePatternUpsertsOrInsertsOnce) {
    using Amount = LocalDatabase::AmountTable;
    using Ids = LocalDatabase::IdTable;
    LocalDatabase::upsertAmount(db_, Amount::Boosters, 5000, 3);
    // An amount of 0 is stored in the row; it does not delete it.
    LocalDatabase::upsertAmount(db_, Amount::Boosters, 5000, 0);
    LocalDatabase::upsertAmount(db_, Amount::Powers, 1001, 7);
    LocalDatabase::upsertTotalScore(db_, "com.quorvane.Moxiban.TotalScoreEarned", 1234);
    LocalDatabase::upsertTotalScore(db_, "com.quorvane.Moxiban.TotalScoreEarned", 5678);
    LocalDatabase::upsertAchievementProperty(db_, "buy_extramoves_1", 1);
    LocalDatabase::upsertAchievementProperty(db_, "buy_extramoves_1", 2);
    LocalDatabase::updateUserRoadblock(db_, 2);
    for (Ids table :
         {Ids::MagicFood, Ids::LevelIntro, Ids::BoosterIntro, Ids::Story, Ids::WhatsNew, Ids::VideoBooster}) {
        LocalDatabase::insertId(db_, table, 12);
        LocalDatabase::insertId(db_, table, 12);
    }
    EXPECT_EQ(rows("SELECT id, amount FROM boosters"), std::vector<std::string>{"5000|0"});
    EXPECT_EQ(rows("SELECT id, amount FROM powers"), std::vector<std::string>{"1001|7"});
    EXPECT_EQ(rows("SELECT id, value FROM leaderboards"),
              std::vector<std::string>{"com.quorvane.Moxiban.TotalScoreEarned|5678"});
    EXPECT_EQ(rows("SELECT id, value FROM ach_props"), std::vector<std::string>{"buy_extramoves_1|2"});
    EXPECT_EQ(rows("SELECT roadblock FROM user WHERE id = 0"), std::vector<std::string>{"2"});
    // Each table must hold exactly one 12, so two IdTable values leading to the same table would
    // leave another one empty and fail here.
    for (const char* table :
         {"magicfood", "level_intro", "booster_intro", "story", "whatsnew", "videobooster"}) {
        EXPECT_EQ(rows(std::string("SELECT id FROM ") + table), std::vector<std::string>{"12"}) << table;
    }
}

TEST_F(LocalDatabaseTest, ValuesAreStoredLiterally) {
    // Besides the quote, semicolon and comment mark, the emoji matters: standard UTF-8 spells it
    // in four bytes, JNI's modified form as two surrogates of three bytes each. Mixing the two up
    // would not give the same bytes back.
    const std::string friends = "100,O'Brien,1; DROP TABLE user;--,\"x\",Zoë 😀";
    LocalDatabase::upsertRoadblockFriends(db_, 1, friends);
    LocalDatabase::upsertAchievementProperty(db_, "a'); DROP TABLE levels;--", 9);
    EXPECT_EQ(rows("SELECT friends FROM roadblock_friends WHERE id = ?", {"1"}),
              std::vector<std::string>{friends});
    EXPECT_EQ(rows("SELECT value FROM ach_props WHERE id = ?", {"a'); DROP TABLE levels;--"}),
              std::vector<std::string>{"9"});
    EXPECT_EQ(rows("SELECT count(*) FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"15"});
}

TEST_F(LocalDatabaseTest, AFailingStatementThrowsCodeOneWithTheStatement) {
    const std::string sql = "INSERT INTO nosuch (id) VALUES (?)";
    try {
        // The value is bound to the placeholder, and the message must equal the bare statement, so
        // bound values stay out of the error text.
        db_.execDML(sql, {"secret-value"});
        FAIL() << "no exception";
    } catch (const CppSQLCipherException& e) {
        EXPECT_EQ(e.errorCode(), 1);
        EXPECT_EQ(e.errorMessage(), sql);
        EXPECT_EQ(CppSQLCipherException::errorCodeAsString(e.errorCode()), "1");
    }
    EXPECT_GE(java_.cls(vavir::jni::hostclass::kDBHelper).countCalls("releaseMemory"), 1u);

    CppSQLCipherQuery query = db_.execQuery("SELECT id, lives FROM user");
    EXPECT_EQ(query.numFields(), 2);
    EXPECT_EQ(query.fieldIndex("lives"), 1);
    EXPECT_EQ(query.getIntField("lives"), -999);
    EXPECT_EQ(query.fieldDataType(1), SQLITE_INTEGER);
    // With two fields the valid indexes are 0 and 1; these are the nearest ones outside at either
    // end.
    for (int bad : {-1, 2}) {
        try {
            query.fieldDataType(bad);
            FAIL() << bad;
        } catch (const CppSQLCipherException& e) {
            EXPECT_EQ(e.errorMessage(), "Invalid field index requested");
        }
    }
    query.finalize();
    EXPECT_TRUE(query.eof());
}

TEST_F(LocalDatabaseTest, NumbersAndTextsReadBackWithTheirTypes) {
    // Larger than 2147483647, so a detour through a 32-bit int would show. Dividing by 4.0 instead
    // of 4 makes the second field a real, 1500000000.0.
    db_.execDML("INSERT INTO videobooster (id) VALUES (?)", {"6000000000"});
    CppSQLCipherQuery query = db_.execQuery("SELECT id, id / 4.0, 'Zoë 😀', NULL FROM videobooster");
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.getInt64Field(0), 6000000000LL);
    EXPECT_DOUBLE_EQ(query.getFloatField(1), 1500000000.0);
    EXPECT_EQ(query.getStringField(2), "Zoë 😀");
    EXPECT_EQ(query.getStringField(3), "");
    query.nextRow();
    EXPECT_TRUE(query.eof());
    query.finalize();
}

TEST_F(LocalDatabaseTest, TheFileCannotBeReadWithoutThePassPhrase) {
    db_.close();
    const std::string path = java_.writablePath() + LocalDatabase::kFileName;
    std::ifstream file(path, std::ios::binary);
    std::string header(16, '\0');
    file.read(header.data(), 16);
    // The length is given so that the closing NUL, the sixteenth byte of a plain SQLite header,
    // takes part in the comparison.
    EXPECT_NE(header, std::string("SQLite format 3\0", 16));

    // sqlite3_key does not check the key it is given; a wrong one shows only when a page is read.
    // Counting sqlite_master forces that read, and its result code is the answer. A null pointer
    // means that no key is set at all.
    auto readable = [&](const std::string* key) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        if (key) sqlite3_key(raw, key->data(), static_cast<int>(key->size()));
        int rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close_v2(raw);
        return rc == SQLITE_OK;
    };
    const std::string wrong = "K5J1+8Q402*TW7";
    EXPECT_FALSE(readable(nullptr));
    EXPECT_FALSE(readable(&wrong));
    EXPECT_TRUE(readable(&java_.settings().databaseKey));
}

TEST_F(LocalDatabaseTest, NestedTransactionsCommitOnceAndAFailedStatementLeavesTheOthers) {
    host::jvm::Class& helper = java_.cls(vavir::jni::hostclass::kDBHelper);
    // Drops the calls of the fixture's own start, whose BEGIN and COMMIT would otherwise be
    // counted below.
    helper.clearCalls();
    {
        CppSQLCipherDB::Transaction save(db_);
        LocalDatabase::upsertLevel(db_, 5, Column::Score, 1500);
        {
            CppSQLCipherDB::Transaction part(db_);
            // The failure must not end or undo the transaction: the score written before it and
            // the stars written after it both reach the commit.
            EXPECT_THROW(db_.execDML("INSERT INTO nowhere (id) VALUES (1)"), CppSQLCipherException);
            LocalDatabase::upsertLevel(db_, 5, Column::Stars, 2);
        }
        // Searching backwards from position 0 is a prefix test. The inner transaction has just
        // ended, yet the last statement is still the UPDATE of the stars, so its end issued no
        // COMMIT; the outer one does that at its closing brace.
        EXPECT_EQ(helper.lastCall("execDML")->args.front().rfind("UPDATE", 0), 0u) << "no commit yet";
    }
    std::vector<std::string> statements;
    for (const host::jvm::CallRecord& call : helper.getCalls("execDML"))
        statements.push_back(call.args.front());
    EXPECT_EQ(statements.front(), "BEGIN IMMEDIATE");
    EXPECT_EQ(statements.back(), "COMMIT");
    EXPECT_EQ(std::count(statements.begin(), statements.end(), "COMMIT"), 1);
    EXPECT_EQ(rows("SELECT id, score, stars, lastretry FROM levels"), std::vector<std::string>{"5|1500|2|0"});

    // The schema of a fresh start goes in one transaction too.
    moxiban::testing::JavaWorld fresh;
    vavir::jni::Helper::initialize(fresh.env());
    CppSQLCipherDB db;
    LocalDatabase::initialize(db);
    const auto calls = fresh.cls(vavir::jni::hostclass::kDBHelper).getCalls("execDML");
    EXPECT_EQ(calls.front().args.front(), "BEGIN IMMEDIATE");
    EXPECT_EQ(calls.back().args.front(), "COMMIT");
    // With fifteen tables that makes 18 calls: 1 + 15 + 1 + 1.
    EXPECT_EQ(calls.size(), LocalDatabase::tableNames().size() + 3)
        << "begin, the tables, the user row, commit";
}

// A save that cannot be opened, or that does not read whole, is left exactly as it is: a damaged file
// can still open and take writes, which would bury what is left of it.
class DamagedSaveStart : public ::testing::TestWithParam<moxiban::testing::SaveDamage> {};

TEST_P(DamagedSaveStart, IsNamedInTheLogAndNeverWritten) {
    moxiban::testing::JavaWorld java;
    vavir::jni::Helper::initialize(java.env());
    const std::string path = java.writablePath() + LocalDatabase::kFileName;
    {
        // The scope closes this connection first, so the damage is done to a file at rest.
        CppSQLCipherDB db;
        ASSERT_TRUE(LocalDatabase::initialize(db));
        for (int level = 1; level <= 40; ++level)
            LocalDatabase::upsertLevel(db, level, Column::Score, 100 * level);
    }
    moxiban::testing::damageSave(path, GetParam());
    const std::string before = moxiban::testing::snapshot(path);

    moxiban::testing::LogCapture logs;
    CppSQLCipherDB db;
    // A refused start returns false instead of throwing and leaves db closed. After that a write
    // throws, while a read through queryRows gives no rows.
    EXPECT_FALSE(LocalDatabase::initialize(db));
    EXPECT_TRUE(logs.contains("DB open"));
    EXPECT_TRUE(logs.contains(std::string("the save \"") + LocalDatabase::kFileName + "\" cannot be opened"));
    EXPECT_FALSE(db.isOpen());
    EXPECT_THROW(LocalDatabase::updateUserLives(db, 5), CppSQLCipherException);
    EXPECT_TRUE(moxiban::testing::queryRows(db, "SELECT id FROM levels").empty());
    db.close();
    EXPECT_EQ(moxiban::testing::snapshot(path), before);
    // A journal or log beside the save would be a trace of writing that comparing the save alone
    // could miss.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(std::filesystem::exists(path + suffix)) << suffix;
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedSaveStart,
                         ::testing::Values(moxiban::testing::SaveDamage::FlippedBytes,
                                           moxiban::testing::SaveDamage::Truncated,
                                           moxiban::testing::SaveDamage::PlainSqlite,
                                           moxiban::testing::SaveDamage::Zeros,
                                           moxiban::testing::SaveDamage::Folder),
                         [](const auto& info) { return std::string(moxiban::testing::nameOf(info.param)); });

// While open the save writes ahead into a log (each commit durable); closed, it is one file again, in
// the rollback journal's form, which a folder that turns read-only later can still read.
TEST(LocalDatabaseStart, TheSaveWritesAheadWhileOpenAndIsOneFileAtRest) {
    moxiban::testing::JavaWorld java;
    vavir::jni::Helper::initialize(java.env());
    const std::string path = java.writablePath() + LocalDatabase::kFileName;
    const auto permissions = [](const std::string& file) {
        return std::filesystem::status(file).permissions() & std::filesystem::perms::mask;
    };
    {
        // Whatever the process's umask lets through.
        const mode_t umask = ::umask(0);
        // With the umask at 0 nothing is masked off, so the owner-only permissions checked below
        // must come from the database code. The level is written before the umask is restored, so
        // the log files are created under it too.
        CppSQLCipherDB db;
        ASSERT_TRUE(LocalDatabase::initialize(db));
        LocalDatabase::upsertLevel(db, 1, Column::Score, 10);
        ::umask(umask);
        // The synchronous setting belongs to a connection, not to the file, so it has to be asked
        // through db itself.
        EXPECT_EQ(moxiban::testing::queryRows(db, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
        EXPECT_EQ(moxiban::testing::queryRows(db, "PRAGMA synchronous"), std::vector<std::string>{"2"})
            << "full: every commit synced";
        // The log and its shared-memory file are the player's alone, like the save.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            SCOPED_TRACE(suffix);
            ASSERT_TRUE(std::filesystem::exists(path + suffix));
            EXPECT_EQ(permissions(path + suffix),
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        }
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(std::filesystem::exists(path + suffix)) << suffix;
    // The write is in the file itself, and the file is in the journal's form.
    sqlite3* raw = nullptr;
    // Opened with plain SQLite calls, so that no start code of LocalDatabase can change the
    // journal mode before it is read.
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::string& key = java.settings().databaseKey;
    sqlite3_key(raw, key.data(), static_cast<int>(key.size()));
    std::vector<std::string> answers;
    // Runs once per result row; a nonzero return would abort the query. SQL NULL arrives as a null
    // pointer, from which no std::string may be built.
    const auto collect = [](void* into, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(into)->push_back(values[0] ? values[0] : "");
        return 0;
    };
    sqlite3_exec(raw, "SELECT score FROM levels WHERE id = 1", collect, &answers, nullptr);
    sqlite3_exec(raw, "PRAGMA journal_mode", collect, &answers, nullptr);
    sqlite3_close_v2(raw);
    EXPECT_EQ(answers, (std::vector<std::string>{"10", "delete"}));
    for (const char* suffix : {"-wal", "-shm"})
        EXPECT_FALSE(std::filesystem::exists(path + suffix)) << suffix;
}

}  // namespace
