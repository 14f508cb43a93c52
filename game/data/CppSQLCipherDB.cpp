/*
 * Adds an open flag, a switch for writes and nested transactions to the one shared sqlCipher
 * helper. Statements pass the local checks before they reach the helper, whose answer of 1 means
 * failure and becomes an exception once the listener has been told.
 */
#include "game/data/CppSQLCipherDB.h"

#include "engine/base/Log.h"
#include "game/data/CppSQLCipherException.h"
#include "game/data/sqlCipher.h"

CppSQLCipherDB::~CppSQLCipherDB() {
    close();
}

void CppSQLCipherDB::open(const std::string& name, const std::string& passPhrase) {
    sqlCipher::getInstance()->open(name, passPhrase);
    open_ = true;
}

void CppSQLCipherDB::close() {
    // Makes the destructor's close do nothing after an explicit one.
    if (!open_) return;
    open_ = false;
    sqlCipher::getInstance()->closeDB();
}

int CppSQLCipherDB::execDML(const std::string& sql, const std::vector<std::string>& values) {
    // Refusals here do not reach the listener, so a listener that turns writes off is not called
    // again for the statements that follow.
    if (!open_ || writesOff_) throw CppSQLCipherException(1, sql);
    if (sqlCipher::getInstance()->execDML(sql, values) == 1) {
        if (onFailure_) onFailure_(sql);
        throw CppSQLCipherException(1, sql);
    }
    return 0;
}

CppSQLCipherQuery CppSQLCipherDB::execQuery(const std::string& sql, const std::vector<std::string>& values) {
    if (!open_) return CppSQLCipherQuery();
    sqlCipher::getInstance()->createQuery(sql, values);
    return CppSQLCipherQuery(sqlCipher::getInstance()->columnCount());
}

void CppSQLCipherDB::beginTransaction() {
    // The depth is counted even when no transaction begins, so that the matching ends still
    // balance.
    if (transactionDepth_++ > 0 || !open_ || writesOff_) return;
    inTransaction_ = sqlCipher::getInstance()->execDML("BEGIN IMMEDIATE", {}) != 1;
    if (!inTransaction_) engine::log("CppSQLCipherDB: the transaction did not begin");
}

void CppSQLCipherDB::endTransaction() {
    if (transactionDepth_ == 0 || --transactionDepth_ > 0 || !inTransaction_) return;
    inTransaction_ = false;
    if (sqlCipher::getInstance()->execDML("COMMIT", {}) != 1) return;
    // Back to one statement at a time whatever the commit left.
    engine::log("CppSQLCipherDB: the commit failed");
    sqlCipher::getInstance()->execDML("ROLLBACK", {});
    if (onFailure_) onFailure_("COMMIT");
}
