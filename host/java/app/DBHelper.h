#pragma once

#include <string>
#include <vector>

#include "host/java/HostSettings.h"
#include "host/jvm/World.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host::java {

// The game's encrypted database helper: a SQLCipher database in the writable folder, statements with
// their values bound as parameters, and one cursor. While open the database writes ahead into a log
// (one sync per commit); closed, it is a single file again. The pass phrase is the host's; it never reaches a
// log (the call log shows "<redacted>").
class DBHelper {
public:
    static std::string className();

    DBHelper(jvm::World& world, const HostSettings& settings);
    ~DBHelper();
    DBHelper(const DBHelper&) = delete;
    DBHelper& operator=(const DBHelper&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    std::string databasePath(const std::string& name) const { return writablePath_ + name; }

    // The Java methods, as the game calls them.
    // A pass phrase of "" means the host's own key.
    void initialize(const std::string& name, const std::string& passPhrase);
    // 0 on success, 1 on failure (a bad statement, a value count that does not match, a closed database).
    int execDML(const std::string& sql, const std::vector<std::string>& values);
    void createQuery(const std::string& sql, const std::vector<std::string>& values);
    void finalizeQuery();
    void closeDB();

private:
    // A prepared single statement with its values bound; null (and logged) on failure.
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<std::string>& values);
    bool onRow(int column) const;
    void step();
    // Switches a sound, writable database to the write-ahead log.
    void useWriteAheadLog();

    std::string writablePath_;
    std::string key_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* cursor_ = nullptr;
    bool eof_ = true;
};

}  // namespace host::java
