#pragma once

#include <string>

// A failed database statement: code 1 and the statement (never its values) as message.
class CppSQLCipherException {
public:
    // Also asks the helper to release its memory, as a failed statement may have left caches behind.
    CppSQLCipherException(int errorCode, std::string errorMessage);
    virtual ~CppSQLCipherException() = default;

    int errorCode() const { return errorCode_; }
    const std::string& errorMessage() const { return errorMessage_; }
    static std::string errorCodeAsString(int errorCode) { return std::to_string(errorCode); }

private:
    int errorCode_;
    std::string errorMessage_;
};
