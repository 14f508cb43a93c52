#pragma once

#include <string>
#include <vector>

namespace gameUtils {

// Text helpers for what the game shows: numbers, money, times, placeholders.
class StringUtils {
public:
    // Space, line feed, carriage return and tab: what the trims remove.
    static const std::string WHITESPACE;

    static std::string convertInt(int n);
    static std::string to_string(long long n);
    // "," before every group of three digits counted from the right: 1234567 gives "1,234,567".
    static std::string formatIntToMoney(int n);
    // Minutes ":" seconds, each at least two digits: 75 gives "01:15", 6000 gives "100:00".
    static std::string formatIntToTime(int seconds);
    // Every occurrence of `from`; the search goes on after each inserted `to`, so `to` may hold `from`.
    static std::string replaceString(std::string text, const std::string& from, const std::string& to);
    static std::string trimLeft(const std::string& text);
    static std::string trimRight(const std::string& text);
    static std::string trim(const std::string& text);
    // ASCII letters only; other bytes are kept.
    static std::string toLower(std::string text);
    static bool hasString(const std::string& text, const std::string& part, bool caseSensitive);
    // The pieces between delimiters: none for an empty text, an empty piece between two delimiters
    // in a row, no extra piece after a trailing delimiter. The second form appends to `pieces`.
    static std::vector<std::string> split(const std::string& text, char delimiter);
    static std::vector<std::string>& split(const std::string& text, char delimiter,
                                           std::vector<std::string>& pieces);
    // A friend's name for a small label: the whole name when it has at most `whole` characters, else
    // its first word (up to the first white space) when that has at most `whole`, else that word's
    // first `cut` characters and "...". Characters, not bytes: UTF-8 is never cut inside one.
    static std::string shortenName(const std::string& name, size_t whole = 10, size_t cut = 7);
    // The number of UTF-8 characters (a stray continuation byte counts as one).
    static size_t characterCount(const std::string& text);
};

}  // namespace gameUtils
