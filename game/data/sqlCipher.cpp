/*
 * Forwards each database operation to a static method of the host's helper class, using the class
 * and method handles kept in `Helper`. No query state lives here: `createQuery` returns nothing
 * and the readers take just a column number, so the rows being read are held on the host side. A
 * read therefore goes `createQuery`, then fields and `next` until `getEOF` is true, then
 * `finalizeQuery`.
 */
#include "game/data/sqlCipher.h"

#include "game/bridge/jni/Helper.h"

using vavir::jni::Helper;

sqlCipher* sqlCipher::getInstance() {
    static sqlCipher instance;
    return &instance;
}

void sqlCipher::open(const std::string& name, const std::string& passPhrase) {
    // Nothing comes back from this call, so the caller gets no sign here of whether the database
    // opened.
    Helper::callStaticVoid(Helper::classes.dbHelper, Helper::dbHelper.initializeSQLCipher, name, passPhrase);
}

int sqlCipher::execDML(const std::string& sql, const std::vector<std::string>& values) {
    // A missing result counts as 1, so a caller testing for 0 does not take a statement that never
    // ran for a successful write.
    return Helper::callStatic<int>(Helper::classes.dbHelper, Helper::dbHelper.execDML, sql, values)
        .value_or(1);
}

void sqlCipher::createQuery(const std::string& sql, const std::vector<std::string>& values) {
    Helper::callStaticVoid(Helper::classes.dbHelper, Helper::dbHelper.createQuery, sql, values);
}

int sqlCipher::columnCount() {
    // With no result the count is 0, so a loop over the columns runs no passes.
    return Helper::callStatic<int>(Helper::classes.dbHelper, Helper::dbHelper.columnCount).value_or(0);
}

std::string sqlCipher::columnName(int column) {
    return Helper::callStatic<std::string>(Helper::classes.dbHelper, Helper::dbHelper.columnName, column)
        .value_or("");
}

int sqlCipher::columnType(int column) {
    return Helper::callStatic<int>(Helper::classes.dbHelper, Helper::dbHelper.columnType, column).value_or(0);
}

int sqlCipher::getIntField(int column) {
    // A 0 may be the stored number or the fallback; the return value alone does not tell which.
    return Helper::callStatic<int>(Helper::classes.dbHelper, Helper::dbHelper.getIntField, column)
        .value_or(0);
}

int64_t sqlCipher::getInt64Field(int column) {
    return Helper::callStatic<int64_t>(Helper::classes.dbHelper, Helper::dbHelper.getInt64Field, column)
        .value_or(0);
}

double sqlCipher::getFloatField(int column) {
    return Helper::callStatic<double>(Helper::classes.dbHelper, Helper::dbHelper.getFloatField, column)
        .value_or(0.0);
}

std::string sqlCipher::getStringField(int column) {
    return Helper::callStatic<std::string>(Helper::classes.dbHelper, Helper::dbHelper.getStringField, column)
        .value_or("");
}

bool sqlCipher::getEOF() {
    // A cursor that cannot be read is past its end, so reading loops stop.
    return Helper::callStatic<bool>(Helper::classes.dbHelper, Helper::dbHelper.getEOF).value_or(true);
}

bool sqlCipher::next() {
    // The fallback is false, the opposite of the one in `getEOF`: both make a failed call look
    // like the end of the rows.
    return Helper::callStatic<bool>(Helper::classes.dbHelper, Helper::dbHelper.next).value_or(false);
}

void sqlCipher::finalizeQuery() {
    Helper::callStaticVoid(Helper::classes.dbHelper, Helper::dbHelper.finalizeQuery);
}

void sqlCipher::releaseMemory() {
    Helper::callStaticVoid(Helper::classes.dbHelper, Helper::dbHelper.releaseMemory);
}

void sqlCipher::closeDB() {
    Helper::callStaticVoid(Helper::classes.dbHelper, Helper::dbHelper.closeDB);
}
