#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bridge to the host's encrypted database helper: one static host call per operation, through the
// handles the Java bridge cached. Each answers its neutral value when the call does not go through
// (`execDML` then answers 1, a failure).
class sqlCipher {
public:
    static sqlCipher* getInstance();

    // The bare file name; the helper places it. An empty pass phrase leaves the key to the host.
    void open(const std::string& name, const std::string& passPhrase);
    // 0 on success, 1 on failure. The values are bound to the statement's placeholders in order.
    int execDML(const std::string& sql, const std::vector<std::string>& values);
    void createQuery(const std::string& sql, const std::vector<std::string>& values);
    int columnCount();
    std::string columnName(int column);
    int columnType(int column);
    int getIntField(int column);
    // The whole 64-bit value: cutting it to 32 bits would lose time stamps and large totals.
    int64_t getInt64Field(int column);
    double getFloatField(int column);
    std::string getStringField(int column);
    bool getEOF();
    bool next();
    void finalizeQuery();
    void releaseMemory();
    void closeDB();

private:
    sqlCipher() = default;
};
