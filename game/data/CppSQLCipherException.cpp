/*
 * Stores a failure's code and text; constructing one calls the helper, even when no statement ran.
 */
#include "game/data/CppSQLCipherException.h"

#include "game/data/sqlCipher.h"

CppSQLCipherException::CppSQLCipherException(int errorCode, std::string errorMessage)
    : errorCode_(errorCode), errorMessage_(std::move(errorMessage)) {
    sqlCipher::getInstance()->releaseMemory();
}
