#pragma once

#include <string>
#include <vector>

#include "game/data/CppSQLCipherQuery.h"

// The game's database: statements and queries with bound values, over the host's encrypted helper.
class CppSQLCipherDB {
public:
    CppSQLCipherDB() = default;
    // Closes the database.
    virtual ~CppSQLCipherDB();
    CppSQLCipherDB(const CppSQLCipherDB&) = delete;
    CppSQLCipherDB& operator=(const CppSQLCipherDB&) = delete;

    void open(const std::string& name, const std::string& passPhrase);
    void close();
    // Runs the statement with the values bound in order; throws CppSQLCipherException (code 1, the
    // statement as message) when the helper reports a failure. Answers 0.
    int execDML(const std::string& sql, const std::vector<std::string>& values = {});
    // Opens the cursor on the query's first row.
    CppSQLCipherQuery execQuery(const std::string& sql, const std::vector<std::string>& values = {});

    int getBusyTimeout() const { return busyTimeoutMs_; }
    void setBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }

private:
    int busyTimeoutMs_ = 60000;
    bool open_ = false;
};
