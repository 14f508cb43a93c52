#include "host/java/app/DBHelper.h"

#define SQLITE_HAS_CODEC 1
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "host/java/app/HostPackage.h"

namespace host::java {
namespace {

// A new database file is made here with mode 0600 (SQLite would make it 0644), and SQLite gives its
// journal, its log and the log's shared-memory file the database file's mode. An existing file, or whatever
// else holds the name, is left alone.
void createPrivately(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != EEXIST) {
        engine::log("DBHelper: cannot create the database %s: %s", path.c_str(), std::strerror(errno));
    }
}

// The first column of a single statement's first row; "" when it fails or answers no row.
std::string firstAnswer(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(statement, 0))
            answer = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
    return answer;
}

bool onlySpace(const char* text) {
    for (; text && *text; ++text) {
        if (!std::isspace(static_cast<unsigned char>(*text))) return false;
    }
    return true;
}

}  // namespace

std::string DBHelper::className() {
    return hostClassName("DBHelper");
}

DBHelper::DBHelper(jvm::World& world, const HostSettings& settings)
    : writablePath_(settings.writablePath), key_(settings.databaseKey) {
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
    jvm::Class& cls = world.defineClass(className());
    cls.addStaticMethod("InitializeSQLCipher", "(Ljava/lang/String;Ljava/lang/String;)V",
                        [this](jvm::Call& call) {
                            initialize(call.stringArg(0).value_or(""), call.stringArg(1).value_or(""));
                        })
        .redact(1);
    cls.addStaticMethod("execDML", "(Ljava/lang/String;[Ljava/lang/String;)I", [this](jvm::Call& call) {
        call.returnInt(execDML(call.stringArg(0).value_or(""), call.stringArrayArg(1)));
    });
    cls.addStaticMethod("createQuery", "(Ljava/lang/String;[Ljava/lang/String;)V", [this](jvm::Call& call) {
        createQuery(call.stringArg(0).value_or(""), call.stringArrayArg(1));
    });
    cls.addStaticMethod("columnCount", "()I", [this](jvm::Call& call) {
        call.returnInt(cursor_ ? sqlite3_column_count(cursor_) : 0);
    });
    cls.addStaticMethod("columnName", "(I)Ljava/lang/String;", [this](jvm::Call& call) {
        int column = call.intArg(0);
        bool valid = cursor_ && column >= 0 && column < sqlite3_column_count(cursor_);
        call.returnString(std::string(valid ? sqlite3_column_name(cursor_, column) : ""));
    });
    cls.addStaticMethod("columnType", "(I)I", [this](jvm::Call& call) {
        int column = call.intArg(0);
        call.returnInt(onRow(column) ? sqlite3_column_type(cursor_, column) : SQLITE_NULL);
    });
    cls.addStaticMethod("getIntField", "(I)I", [this](jvm::Call& call) {
        int column = call.intArg(0);
        call.returnInt(onRow(column) ? sqlite3_column_int(cursor_, column) : 0);
    });
    cls.addStaticMethod("getInt64Field", "(I)J", [this](jvm::Call& call) {
        int column = call.intArg(0);
        call.returnLong(onRow(column) ? sqlite3_column_int64(cursor_, column) : 0);
    });
    cls.addStaticMethod("getFloatField", "(I)D", [this](jvm::Call& call) {
        int column = call.intArg(0);
        call.returnDouble(onRow(column) ? sqlite3_column_double(cursor_, column) : 0.0);
    });
    cls.addStaticMethod("getStringField", "(I)Ljava/lang/String;", [this](jvm::Call& call) {
        int column = call.intArg(0);
        if (!onRow(column) || sqlite3_column_type(cursor_, column) == SQLITE_NULL) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(cursor_, column));
        call.returnString(std::string(text, static_cast<size_t>(sqlite3_column_bytes(cursor_, column))));
    });
    cls.addStaticMethod("getEOF", "()Z", [this](jvm::Call& call) { call.returnBool(eof_); });
    cls.addStaticMethod("next", "()Z", [this](jvm::Call& call) {
        if (cursor_ && !eof_) step();
        call.returnBool(!eof_);
    });
    cls.addStaticMethod("finalizeQuery", "()V", [this](jvm::Call&) { finalizeQuery(); });
    cls.addStaticMethod("releaseMemory", "()V", [this](jvm::Call&) {
        if (db_) sqlite3_db_release_memory(db_);
    });
    cls.addStaticMethod("closeDB", "()V", [this](jvm::Call&) { closeDB(); });
}

DBHelper::~DBHelper() {
    closeDB();
}

void DBHelper::initialize(const std::string& name, const std::string& passPhrase) {
    closeDB();
    path_ = databasePath(name);
    const std::string& path = path_;
    const std::string& key = passPhrase.empty() ? key_ : passPhrase;
    createPrivately(path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    // The key is only checked when the file is first read.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        engine::log("DBHelper: cannot open the database %s: %s", path.c_str(),
                    db ? sqlite3_errmsg(db) : "no memory");
        sqlite3_close_v2(db);
        return;
    }
    db_ = db;
    useWriteAheadLog();
}

void DBHelper::useWriteAheadLog() {
    // Each commit stays durable with one sync of the log.
    sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    // Turning the log on rewrites the file's first page: a damaged save is left as it is for the game
    // to find, and a file or folder this process cannot write keeps the rollback journal (its writes
    // then fail as they always did, and nothing is made beside it).
    if (sqlite3_db_readonly(db_, "main") != 0 || firstAnswer(db_, "PRAGMA quick_check") != "ok") return;
    if (firstAnswer(db_, "PRAGMA journal_mode = WAL") != "wal") {
        engine::log("DBHelper: the database %s keeps its rollback journal: %s", path_.c_str(),
                    sqlite3_errmsg(db_));
    }
}

sqlite3_stmt* DBHelper::prepare(const std::string& sql, const std::vector<std::string>& values) {
    if (!db_) {
        engine::log("DBHelper: the database is not open");
        return nullptr;
    }
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, &tail) != SQLITE_OK) {
        engine::log("DBHelper: %s in \"%s\"", sqlite3_errmsg(db_), sql.c_str());
        return nullptr;
    }
    if (!statement || !onlySpace(tail)) {
        engine::log("DBHelper: not exactly one statement: \"%s\"", sql.c_str());
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(values.size())) {
        engine::log("DBHelper: %zu values for %d parameters in \"%s\"", values.size(),
                    sqlite3_bind_parameter_count(statement), sql.c_str());
        sqlite3_finalize(statement);
        return nullptr;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].data(),
                          static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
    }
    return statement;
}

int DBHelper::execDML(const std::string& sql, const std::vector<std::string>& values) {
    sqlite3_stmt* statement = prepare(sql, values);
    if (!statement) return 1;
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        engine::log("DBHelper: %s in \"%s\"", sqlite3_errmsg(db_), sql.c_str());
        return 1;
    }
    return 0;
}

void DBHelper::createQuery(const std::string& sql, const std::vector<std::string>& values) {
    finalizeQuery();
    cursor_ = prepare(sql, values);
    if (cursor_) step();
}

void DBHelper::step() {
    int rc = sqlite3_step(cursor_);
    eof_ = rc != SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) engine::log("DBHelper: %s", sqlite3_errmsg(db_));
}

bool DBHelper::onRow(int column) const {
    return cursor_ && !eof_ && column >= 0 && column < sqlite3_column_count(cursor_);
}

void DBHelper::finalizeQuery() {
    if (cursor_) sqlite3_finalize(cursor_);
    cursor_ = nullptr;
    eof_ = true;
}

void DBHelper::closeDB() {
    finalizeQuery();
    if (!db_) return;
    // At rest the save is one file in the rollback journal's form: leaving the log checkpoints it into
    // the file and removes it with its shared-memory file, so a folder that turns read-only later can
    // still read the save (a log-mode file cannot be read where its log cannot be made).
    if (firstAnswer(db_, "PRAGMA journal_mode") == "wal" &&
        firstAnswer(db_, "PRAGMA journal_mode = DELETE") != "delete") {
        engine::log("DBHelper: the database %s stays in its log's form: %s", path_.c_str(),
                    sqlite3_errmsg(db_));
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace host::java
