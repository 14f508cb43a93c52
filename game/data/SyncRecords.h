#pragma once

#include <optional>
#include <string>
#include <vector>

// The backend's text records: a record ends with ";" and its fields are separated by ","; there is no
// escaping, so a field never holds either. Reading splits on ";" then on ","; the piece after the last
// ";" counts as a record too (an empty one, which no reader takes).
class SyncRecords {
public:
    using Record = std::vector<std::string>;

    static std::vector<Record> split(const std::string& payload);
    // The fields joined by "," and ended by ";".
    static std::string record(const Record& fields);
    // A text without the separators, as the messages payload sends it.
    static std::string withoutSeparators(const std::string& text);
    // A whole decimal int (an optional "-", digits, in range), else nullopt.
    static std::optional<int> number(const std::string& field);
    // The fields from `first` on, joined by "," again.
    static std::string rest(const Record& fields, size_t first);
};
