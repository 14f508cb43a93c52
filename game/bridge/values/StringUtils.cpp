/*
 * Joins, splits and formats strings; ValueGetter relies on the splitting to walk its paths.
 */
#include "game/bridge/values/StringUtils.h"

#include <sstream>

namespace vavir::utils {
namespace {

template <typename Container>
std::string joinAll(const Container& texts, const std::string& separator) {
    std::string result;
    bool first = true;
    for (const auto& text : texts) {
        // A flag, not a test for an empty result, because the first text may itself be empty: ""
        // and "a" joined with "," give ",a".
        if (!first) result += separator;
        first = false;
        result += text;
    }
    return result;
}

template <typename T>
std::string streamed(T value) {
    std::ostringstream out;
    // Default stream formatting keeps six significant digits, so the double 1234567.0 becomes
    // "1.23457e+06".
    out << value;
    return out.str();
}

}  // namespace

std::string StringUtils::join(const std::vector<std::string>& texts, const std::string& separator) {
    return joinAll(texts, separator);
}

std::string StringUtils::join(const std::list<std::string>& texts, const std::string& separator) {
    return joinAll(texts, separator);
}

std::string StringUtils::toString(int value) {
    return streamed(value);
}
std::string StringUtils::toString(int64_t value) {
    return streamed(value);
}
std::string StringUtils::toString(float value) {
    return streamed(value);
}
std::string StringUtils::toString(double value) {
    return streamed(value);
}
std::string StringUtils::toString(bool value) {
    return value ? "1" : "0";
}

std::vector<std::string> StringUtils::split(const std::string& text, const std::string& separator) {
    // An empty separator would be found at start each time without moving it forward, and the loop
    // would not end.
    if (separator.empty()) return {text};
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string::npos;
         found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    // start may equal the text's length, where substr validly gives "". An empty text therefore
    // yields one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace vavir::utils
