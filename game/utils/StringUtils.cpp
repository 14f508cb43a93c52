#include "game/utils/StringUtils.h"

#include <algorithm>
#include <cstdio>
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
    const std::string digits = std::to_string(n);
    const size_t first = digits[0] == '-' ? 1 : 0;
    std::string text = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); ++i) {
        // A separator before every group of three counted from the right.
        if (i > first && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string StringUtils::formatIntToTime(int seconds) {
    // A negative time reads as its size with a sign in front, not as mixed-sign parts.
    const long long size = std::llabs(static_cast<long long>(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld", seconds < 0 ? "-" : "", size / 60, size % 60);
    return text;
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

namespace {

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where the character starting at `at` ends: its lead byte and the continuation bytes after it
// (at most four bytes in all, so a run of stray continuation bytes reads as characters too).
size_t nextCharacter(const std::string& text, size_t at) {
    const size_t start = at++;
    while (at < text.size() && at - start < 4 && isContinuation(text[at]))
        ++at;
    return at;
}

// The byte length of the first `count` characters of `text` (all of it when shorter).
size_t bytesOfCharacters(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t seen = 0; at < text.size() && seen < count; ++seen)
        at = nextCharacter(text, at);
    return at;
}

}  // namespace

size_t StringUtils::characterCount(const std::string& text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at = nextCharacter(text, at))
        ++count;
    return count;
}

std::string StringUtils::shortenName(const std::string& name, size_t whole, size_t cut) {
    if (characterCount(name) <= whole) return name;
    const std::string word = name.substr(0, name.find_first_of(WHITESPACE));
    if (characterCount(word) <= whole) return word;
    return word.substr(0, bytesOfCharacters(word, cut)) + "...";
}

}  // namespace gameUtils
