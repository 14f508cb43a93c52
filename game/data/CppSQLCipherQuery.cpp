/*
 * Reads fields and steps through rows of the helper's shared cursor, keeping nothing but a column
 * count and two flags. A default-constructed handle, which a closed database returns, is at its
 * end from the start and does not move or finalize the cursor. The getters by name look the column
 * up and pass on to those by index.
 */
#include "game/data/CppSQLCipherQuery.h"

#include "game/data/CppSQLCipherException.h"
#include "game/data/sqlCipher.h"

CppSQLCipherQuery::CppSQLCipherQuery(int numFields) : numFields_(numFields), open_(true) {}

int CppSQLCipherQuery::fieldIndex(const std::string& name) const {
    // The name has to match exactly, and the search runs again at each read by name.
    for (int column = 0; column < numFields_; ++column) {
        if (sqlCipher::getInstance()->columnName(column) == name) return column;
    }
    throw CppSQLCipherException(1, "Invalid field name requested");
}

int CppSQLCipherQuery::fieldDataType(int column) const {
    // The valid range is 0 to numFields_ - 1, so a handle without columns rejects any index.
    if (column < 0 || column > numFields_ - 1)
        throw CppSQLCipherException(1, "Invalid field index requested");
    return sqlCipher::getInstance()->columnType(column);
}

int CppSQLCipherQuery::getIntField(int column, int) const {
    return sqlCipher::getInstance()->getIntField(column);
}

int CppSQLCipherQuery::getIntField(const std::string& name, int defaultValue) const {
    return getIntField(fieldIndex(name), defaultValue);
}

int64_t CppSQLCipherQuery::getInt64Field(int column, int64_t) const {
    return sqlCipher::getInstance()->getInt64Field(column);
}

int64_t CppSQLCipherQuery::getInt64Field(const std::string& name, int64_t defaultValue) const {
    return getInt64Field(fieldIndex(name), defaultValue);
}

double CppSQLCipherQuery::getFloatField(int column, double) const {
    return sqlCipher::getInstance()->getFloatField(column);
}

double CppSQLCipherQuery::getFloatField(const std::string& name, double defaultValue) const {
    return getFloatField(fieldIndex(name), defaultValue);
}

std::string CppSQLCipherQuery::getStringField(int column, const std::string&) const {
    return sqlCipher::getInstance()->getStringField(column);
}

std::string CppSQLCipherQuery::getStringField(const std::string& name,
                                              const std::string& defaultValue) const {
    return getStringField(fieldIndex(name), defaultValue);
}

bool CppSQLCipherQuery::eof() const {
    // The flags come first, so a finished handle does not ask a cursor that may by now serve
    // another query.
    return !open_ || finalized_ || sqlCipher::getInstance()->getEOF();
}

void CppSQLCipherQuery::nextRow() {
    if (open_ && !finalized_) sqlCipher::getInstance()->next();
}

// The flag is per copy while the cursor is shared, so the copy that reads should also be the one
// that finalizes.
void CppSQLCipherQuery::finalize() {
    if (open_ && !finalized_) sqlCipher::getInstance()->finalizeQuery();
    finalized_ = true;
}
