#pragma once

#include <cstdint>
#include <string>

// A handle on the helper's one cursor. Copies share that cursor; only one query is open at a time.
// Reading: loop while not `eof()`, read the fields, `nextRow()`; then `finalize()`.
class CppSQLCipherQuery {
public:
    CppSQLCipherQuery() = default;
    explicit CppSQLCipherQuery(int numFields);
    virtual ~CppSQLCipherQuery() = default;

    int numFields() const { return numFields_; }
    // The first column with that name; throws CppSQLCipherException when the query has none.
    int fieldIndex(const std::string& name) const;
    // The column's type code; an index outside the columns throws "Invalid field index requested".
    int fieldDataType(int column) const;

    // The value of the column in the current row (the helper decides what a null gives; the default is
    // not consulted).
    int getIntField(int column, int defaultValue = 0) const;
    int getIntField(const std::string& name, int defaultValue = 0) const;
    int64_t getInt64Field(int column, int64_t defaultValue = 0) const;
    int64_t getInt64Field(const std::string& name, int64_t defaultValue = 0) const;
    double getFloatField(int column, double defaultValue = 0.0) const;
    double getFloatField(const std::string& name, double defaultValue = 0.0) const;
    std::string getStringField(int column, const std::string& defaultValue = "") const;
    std::string getStringField(const std::string& name, const std::string& defaultValue = "") const;

    bool eof() const;
    void nextRow();
    void finalize();

private:
    int numFields_ = 0;
    bool open_ = false;
    bool finalized_ = false;
};
