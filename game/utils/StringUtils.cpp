#include "game/utils/StringUtils.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace gameUtils {

const std::string StringUtils::WHITESPACE = " \n\r\t";

std::string StringUtils::convertInt(int n) {
    return std::to_string(n);
}

std::string StringUtils::to_string(long long n) {
    return std::to_string(n);
}

std::string StringUtils::formatIntToMoney(int n) {
    std::string digits = std::to_string(n);
    const size_t first = digits[0] == '-' ? 1 : 0;
    // Walk back from the last digit, a separator every three.
    for (size_t i = digits.size(); i > first + 3; i -= 3)
        digits.insert(i - 3, ",");
    return digits;
}

std::string StringUtils::formatIntToTime(int seconds) {
    auto twoDigits = [](long long value) {
        std::string text = std::to_string(value);
        return text.size() < 2 ? "0" + text : text;
    };
    // A negative time reads as its size with a sign in front, not as mixed-sign parts.
    const long long total = seconds;
    const long long size = std::llabs(total);
    return (total < 0 ? "-" : "") + twoDigits(size / 60) + ":" + twoDigits(size % 60);
}

std::string StringUtils::replaceString(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string StringUtils::trimLeft(const std::string& text) {
    const size_t first = text.find_first_not_of(WHITESPACE);
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string StringUtils::trimRight(const std::string& text) {
    const size_t last = text.find_last_not_of(WHITESPACE);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string StringUtils::trim(const std::string& text) {
    return trimLeft(trimRight(text));
}

std::string StringUtils::toLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

bool StringUtils::hasString(const std::string& text, const std::string& part, bool caseSensitive) {
    if (caseSensitive) return text.find(part) != std::string::npos;
    return toLower(text).find(toLower(part)) != std::string::npos;
}

std::vector<std::string> StringUtils::split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    split(text, delimiter, pieces);
    return pieces;
}

std::vector<std::string>& StringUtils::split(const std::string& text, char delimiter,
                                             std::vector<std::string>& pieces) {
    std::stringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, delimiter))
        pieces.push_back(piece);
    return pieces;
}

}  // namespace gameUtils
