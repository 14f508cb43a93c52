// How the runner reads and names cells and chains.
#include <gtest/gtest.h>

#include "desktop/BoardWords.h"

namespace BoardWords = moxiban::desktop::BoardWords;

// A key is the row times 8 plus the column, both counted from 0: "c4" is 3 * 8 + 2 = 26.
// Unreadable names give -1, among them "@1", whose first character comes just before 'A'.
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
            // Compares keys rather than names, since "A1" and "a1" share key 0 and only one of
            // them can come back.
            EXPECT_EQ(BoardWords::parseCell(BoardWords::cellName(c.key)), c.key) << c.name;
        }
    }
    EXPECT_EQ(BoardWords::cellName(26), "c4");
}

// Checks the keys, the answer and the start of the refusal together; a refused line must leave no
// keys, even when its first cells could be read.
TEST(BoardWords, ChainsTakeSpacesAndCommas) {
    // Every cell of the board once, and the same line with one cell more.
    std::string board;
    std::vector<int> everyKey;
    for (int key = 0; key < 64; ++key) {
        board += BoardWords::cellName(key) + " ";
        everyKey.push_back(key);
    }
    // About 1.2 million characters, refused with the same words as a line of 65 cells.
    std::string huge;
    for (int i = 0; i < 400000; ++i)
        huge += "a1 ";
    struct Case {
        std::string line;
        bool read;
        std::vector<int> keys;
        // How the refusal starts.
        std::string refusal;
    };
    const Case cases[] = {
        {"  a1 b1   c2 ", true, {0, 1, 10}, ""},
        {"A1,B1,C2", true, {0, 1, 10}, ""},
        {"a1, b1 ,c2", true, {0, 1, 10}, ""},
        {"a1\tb1", true, {0, 1}, ""},
        {board, true, everyKey, ""},
        {"a1 b9 c2", false, {}, "not a cell: 'b9'"},
        {"a1,,x", false, {}, "not a cell: 'x'"},
        {"   ", false, {}, "no cell given"},
        {",", false, {}, "no cell given"},
        {board + "a1", false, {}, "refused: a chain has at most 64 cells"},
        {huge, false, {}, "refused: a chain has at most 64 cells"},
    };
    for (const Case& c : cases) {
        std::vector<int> keys;
        std::string refusal;
        // Keeps a failure on the longest line from printing all of it.
        const std::string shown = c.line.substr(0, 40);
        EXPECT_EQ(BoardWords::parseChain(c.line, keys, refusal), c.read) << shown;
        EXPECT_EQ(keys, c.keys) << shown;
        // Searching backwards from position 0 can match only at the very start, so this checks how
        // the refusal begins.
        EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << shown << ": " << refusal;
        if (c.read) {
            EXPECT_EQ(refusal, "") << shown;
        }
    }
    EXPECT_EQ(BoardWords::chainText({0, 1, 10}), "a1 b1 c2");
}
