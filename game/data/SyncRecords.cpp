/*
 * Converts between lists of fields and the backend's text form. Reading never refuses a payload:
 * empty and odd pieces come through as they are, so a reader has to check the field count and pass
 * numeric fields through the number parser.
 */
#include "game/data/SyncRecords.h"

#include <charconv>

namespace {

// Empty pieces are kept, and at least one piece is returned: "a,,b" gives three, an empty text
// gives one.
std::vector<std::string> pieces(const std::string& text, char separator) {
    std::vector<std::string> result;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            result.push_back(text.substr(start));
            return result;
        }
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::vector<SyncRecords::Record> SyncRecords::split(const std::string& payload) {
    std::vector<Record> records;
    for (const std::string& piece : pieces(payload, ';'))
        records.push_back(pieces(piece, ','));
    return records;
}

std::string SyncRecords::record(const Record& fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += ',';
        text += fields[i];
    }
    return text + ';';
}

std::string SyncRecords::withoutSeparators(const std::string& text) {
    std::string clean;
    for (char c : text) {
        if (c != ',' && c != ';') clean += c;
    }
    return clean;
}

std::optional<int> SyncRecords::number(const std::string& field) {
    if (field.empty()) return std::nullopt;
    int value = 0;
    const char* end = field.data() + field.size();
    auto [at, error] = std::from_chars(field.data(), end, value);
    // The whole field must be used up: "12x" stops before the x and is refused, as are a leading
    // "+" or space.
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

// A start past the last field gives an empty text.
std::string SyncRecords::rest(const Record& fields, size_t first) {
    std::string text;
    for (size_t i = first; i < fields.size(); ++i) {
        if (i > first) text += ',';
        text += fields[i];
    }
    return text;
}
