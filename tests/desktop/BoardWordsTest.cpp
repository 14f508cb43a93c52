// How the runner reads and names cells and chains.
#include <gtest/gtest.h>

#include "desktop/BoardWords.h"

namespace BoardWords = moxiban::desktop::BoardWords;

TEST(BoardWords, CellsReadAsColumnLetterAndRowNumber) {
    struct Case {
        std::string name;
        int key;
    };
    const Case cases[] = {{"a1", 0},   {"h1", 7},  {"a2", 8},  {"c4", 26}, {"h8", 63},
                          {"A1", 0},   {"H8", 63}, {"i1", -1}, {"a9", -1}, {"a0", -1},
                          {"a10", -1}, {"", -1},   {"1a", -1}, {"@1", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(BoardWords::parseCell(c.name), c.key) << c.name;
        if (c.key >= 0) {
            EXPECT_EQ(BoardWords::parseCell(BoardWords::cellName(c.key)), c.key) << c.name;
        }
    }
    EXPECT_EQ(BoardWords::cellName(26), "c4");
}

TEST(BoardWords, ChainsTakeSpacesAndCommas) {
    struct Case {
        std::string line;
        bool read;
        std::vector<int> keys;
        std::string bad;
    };
    const Case cases[] = {
        {"  a1 b1   c2 ", true, {0, 1, 10}, ""},
        {"A1,B1,C2", true, {0, 1, 10}, ""},
        {"a1, b1 ,c2", true, {0, 1, 10}, ""},
        {"a1\tb1", true, {0, 1}, ""},
        {"a1 b9 c2", false, {}, "b9"},
        {"a1,,x", false, {}, "x"},
        {"   ", false, {}, ""},
        {",", false, {}, ""},
    };
    for (const Case& c : cases) {
        std::vector<int> keys;
        std::string bad;
        EXPECT_EQ(BoardWords::parseChain(c.line, keys, bad), c.read) << c.line;
        EXPECT_EQ(keys, c.keys) << c.line;
        EXPECT_EQ(bad, c.bad) << c.line;
    }
    EXPECT_EQ(BoardWords::chainText({0, 1, 10}), "a1 b1 c2");
}
