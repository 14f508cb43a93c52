/*
 * Checks the text helpers for numbers, times, replacing, trimming, searching, splitting and names
 * by tables of inputs and expected results. The helpers are called directly and need no fixture,
 * so a new case is usually one more row. The rows concentrate on limits: empty text, negative and
 * extreme numbers, and characters of several bytes.
 */
#include "game/utils/StringUtils.h"

#include <gtest/gtest.h>

#include <climits>

namespace gameUtils {
namespace {

TEST(StringUtilsTest, MoneyPutsACommaBeforeEveryGroupOfThreeDigits) {
    // The sign does not count as a digit, so -999 gets no comma. INT_MIN is listed because its
    // magnitude does not fit in an int, so negating it as an int would overflow.
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {999999, "999,999"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::formatIntToMoney(c.value), c.text) << c.value;
}

TEST(StringUtilsTest, TimeGivesMinutesAndSecondsOfAtLeastTwoDigits) {
    // Minutes are not turned into hours, so 6000 seconds read 100:00. For -75 both -75 / 60 and
    // -75 % 60 are negative in C++, yet the sign must appear once, in front.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},  {9, "00:09"},   {59, "00:59"},    {60, "01:00"},
        {75, "01:15"}, {599, "09:59"}, {6000, "100:00"}, {-75, "-01:15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::formatIntToTime(c.seconds), c.text) << c.seconds;
}

TEST(StringUtilsTest, NumbersAsDecimalText) {
    EXPECT_EQ(StringUtils::convertInt(-42), "-42");
    // This value is 2^53 + 1, which a double cannot hold exactly, so a detour through floating
    // point would change the last digit.
    EXPECT_EQ(StringUtils::to_string(9007199254740993LL), "9007199254740993");
    EXPECT_EQ(StringUtils::to_string(LLONG_MIN), "-9223372036854775808");
}

TEST(StringUtilsTest, ReplaceCoversEveryOccurrenceAndNeverItsOwnInsert) {
    // The search goes on behind the inserted text: "aaa" with "a" replaced by "aa" ends at six
    // letters instead of growing without end. An empty search text leaves the input as it is.
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {
        {"[X] lives", "[X]", "", " lives"},
        {"[X] and [X]", "[X]", "5", "5 and 5"},
        {"[X]", "[X]", "[X][X]", "[X][X]"},  // the inserted text holds the placeholder
        {"aaa", "a", "aa", "aaaaaa"},
        {"no placeholder", "[X]", "5", "no placeholder"},
        {"Get  double  spaces", "  ", " ", "Get double spaces"},
        {"text", "", "x", "text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::replaceString(c.text, c.from, c.to), c.result) << c.text << " / " << c.from;
    }
}

TEST(StringUtilsTest, TrimsRemoveOnlyWhitespaceAtTheEnds) {
    // Spaces inside the text stay, and text made only of whitespace becomes empty from either
    // side.
    const struct {
        const char* text;
        const char* left;
        const char* right;
        const char* both;
    } cases[] = {
        {"  a b  ", "a b  ", "  a b", "a b"},
        {"\t\r\nx\n", "x\n", "\t\r\nx", "x"},
        {" \n\r\t", "", "", ""},
        {"", "", "", ""},
        {"x", "x", "x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::trimLeft(c.text), c.left);
        EXPECT_EQ(StringUtils::trimRight(c.text), c.right);
        EXPECT_EQ(StringUtils::trim(c.text), c.both);
    }
}

TEST(StringUtilsTest, LowerAndSearch) {
    EXPECT_EQ(StringUtils::toLower("HeLLo 12 \xC3\x89"), "hello 12 \xC3\x89");  // non-ASCII bytes kept
    // An empty part is found in any text, and a part longer than the text is simply not found.
    const struct {
        const char* text;
        const char* part;
        bool caseSensitive;
        bool found;
    } cases[] = {
        {"Hello", "hell", false, true}, {"Hello", "hell", true, false}, {"Hello", "Hell", true, true},
        {"Hello", "", true, true},      {"", "a", false, false},        {"Hello", "HELLO!", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::hasString(c.text, c.part, c.caseSensitive), c.found)
            << c.text << " / " << c.part;
    }
}

TEST(StringUtilsTest, SplitKeepsEmptyPiecesButNoTrailingOne) {
    using Pieces = std::vector<std::string>;
    // A separator closes the piece before it, and nothing is added for an empty rest. So "," gives
    // one empty piece and "a,b," gives two pieces, while empty pieces at the start or in the
    // middle are kept.
    const struct {
        const char* text;
        Pieces pieces;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},
        {",a", {"", "a"}},
        {",", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::split(c.text, ','), c.pieces) << c.text;

    // This form appends to the caller's vector without clearing it and returns that same vector.
    Pieces pieces{"kept"};
    EXPECT_EQ(&StringUtils::split("x|y", '|', pieces), &pieces);
    EXPECT_EQ(pieces, (Pieces{"kept", "x", "y"}));
}

TEST(StringUtilsTest, FriendsNamesAreShortenedByCharactersNotBytes) {
    // A name of up to whole characters is shown unchanged. A longer one is reduced to its first
    // word if that word fits in whole, otherwise to its first cut characters and "...". "Ann
    // Smithson" has 12 characters and becomes "Ann"; "Maximiliano" alone has 11, so seven are
    // kept. The row with limits 5 and 2 shows that the word is measured against whole: its three
    // characters exceed cut and still stay.
    const struct {
        const char* name;
        size_t whole, cut;
        const char* shown;
    } cases[] = {
        {"", 10, 7, ""},
        {"Tenletters", 10, 7, "Tenletters"},
        {"Ann Smithson", 10, 7, "Ann"},
        {"Maximiliano Ortega", 10, 7, "Maximil..."},
        {"Alexandrina", 10, 7, "Alexand..."},
        {"Bartholomew\tKing", 10, 7, "Barthol..."},
        // Ten two-byte characters fit whole; a word of twelve three-byte ones is cut after seven.
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 10, 7,
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
        {"\u6f22\u6f22\u6f22\u6f22\u6f22\u6f22\u6f22\u6f22\u6f22\u6f22\u6f22\u6f22 x", 10, 7,
         "\u6f22\u6f22\u6f22\u6f22\u6f22\u6f22\u6f22..."},
        // Four-byte characters (outside the basic plane) count once each.
        {"\U0001F600\U0001F600\U0001F600 Bo", 5, 2, "\U0001F600\U0001F600\U0001F600"},
        // The inbox's wider limits.
        {"Christopher Columbus", 16, 13, "Christopher"},
        {"Christopherandthekingofspain", 16, 13, "Christopheran..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::shortenName(c.name, c.whole, c.cut), c.shown) << c.name;
}

TEST(StringUtilsTest, CharacterCountReadsUtf8AndStrayBytes) {
    EXPECT_EQ(StringUtils::characterCount(""), 0u);
    EXPECT_EQ(StringUtils::characterCount("abc"), 3u);
    EXPECT_EQ(StringUtils::characterCount("\u00e9t\u00e9"), 3u);
    EXPECT_EQ(StringUtils::characterCount("\U0001F600"), 1u);
    // A stray continuation byte is one character, never a reason to read past the end.
    EXPECT_EQ(StringUtils::characterCount("\x80"), 1u);
    // The byte e6 announces a three-byte character but only one more byte follows. The broken rest
    // counts as one character, which with the "a" makes 2.
    EXPECT_EQ(StringUtils::characterCount("a\xe6\xbc"), 2u);
}

}  // namespace
}  // namespace gameUtils
