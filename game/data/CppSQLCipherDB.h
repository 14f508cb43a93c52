#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/data/CppSQLCipherQuery.h"

// The game's database: statements and queries with bound values, over the host's encrypted helper.
class CppSQLCipherDB {
public:
    // Told of each statement the helper reports as failed (the statement, never its values).
    using FailureListener = std::function<void(const std::string& sql)>;

    CppSQLCipherDB() = default;
    // Closes the database.
    virtual ~CppSQLCipherDB();
    CppSQLCipherDB(const CppSQLCipherDB&) = delete;
    CppSQLCipherDB& operator=(const CppSQLCipherDB&) = delete;

    void open(const std::string& name, const std::string& passPhrase);
    // After a close, statements fail at once and queries answer no row, without reaching the helper.
    void close();
    bool isOpen() const { return open_; }
    // Runs the statement with the values bound in order; throws CppSQLCipherException (code 1, the
    // statement as message) when the helper reports a failure, or at once while writes are off or the
    // database is closed. Answers 0.
    int execDML(const std::string& sql, const std::vector<std::string>& values = {});
    // Opens the cursor on the query's first row.
    CppSQLCipherQuery execQuery(const std::string& sql, const std::vector<std::string>& values = {});

    // Statements between `beginTransaction` and the matching `endTransaction` reach the file together
    // or not at all, in one commit (so one round of syncs). Transactions nest: only the outermost one
    // begins and commits. A begin or commit that fails is logged (a failed commit is a failed
    // statement for the failure listener); the statements keep running. While writes are off no
    // transaction begins.
    void beginTransaction();
    void endTransaction();
    // A transaction for the lifetime of the object (it commits what ran, also when a statement threw).
    class Transaction {
    public:
        explicit Transaction(CppSQLCipherDB& db) : db_(db) { db_.beginTransaction(); }
        ~Transaction() { db_.endTransaction(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        CppSQLCipherDB& db_;
    };

    // Once off, no statement reaches the file again in this process (queries still read): what
    // memory holds can no longer be saved whole.
    void turnWritesOff() { writesOff_ = true; }
    bool writesOff() const { return writesOff_; }
    void setFailureListener(FailureListener listener) { onFailure_ = std::move(listener); }

    int getBusyTimeout() const { return busyTimeoutMs_; }
    void setBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }

private:
    int busyTimeoutMs_ = 60000;
    bool open_ = false;
    int transactionDepth_ = 0;
    // The outermost begin went through (so its end commits).
    bool inTransaction_ = false;
    bool writesOff_ = false;
    FailureListener onFailure_;
};
