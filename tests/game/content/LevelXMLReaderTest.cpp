/*
 * Checks how level files are read, given defaults and refused, through one shared level reader.
 * Tests assemble the XML from small text builders, the fixture stores it under the level's number
 * and loads it, and the assertions look at the reader's public fields. A level that cannot be
 * played shows as isPlayable() being false, with the reason logged and kept in getRefusal(). The
 * game settings must be loaded before a level, because the foods a level names are checked against
 * them.
 */
#include "game/content/LevelXMLReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/GameXMLReader.h"
#include "support/BundledAssets.h"
#include "support/LogCapture.h"
#include "support/TempSearchPath.h"

namespace {

// 64 cells of random food; `extra` cells replace the ones with the same id (the reader keeps the
// first cell of a position, so extras come first).
std::string board(const std::string& extra = "") {
    std::string cells = extra;
    // Ids are written as column_row, with the column running fastest: "0_0", "1_0" up to "7_0",
    // then "0_1". An extra for "2_3" therefore adds a second cell of that position to the text,
    // and the later plain one is ignored.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            cells += "<cell id=\"" + std::to_string(x) + "_" + std::to_string(y) +
                     "\" ingredient=\"-1\" obstacle=\"0\"/>";
        }
    }
    return "<board>" + cells + "</board>";
}

// Builds a level whose root is sound unless an argument makes it otherwise. The products and stars
// have parameters of their own because XML does not allow an attribute twice on one element, so
// `rootExtra` can add attributes but cannot override those already written here.
std::string levelFile(const std::string& rootExtra, const std::string& body,
                      const std::string& products = "0,1,2,3,18", const std::string& stars = "100,200,300") {
    return "<level moves=\"20\" movesToChange=\"5\" tilePayment=\"1\" orderPayment=\"10\" bkgrd=\"1\" "
           "stars=\"" +
           stars + "\" products=\"" + products + "\" boosters=\"5000,5002\" " + rootExtra + ">" + body +
           "</level>";
}

// The first customer leaves out "movesToChange" and "orderPayment" to exercise the level's
// defaults, while the second sets both. "mustServe" equals the number of customers, which is the
// highest value still accepted.
const char* const kCustomers = R"(<customers random="1" mustServe="2">
    <c id="1" movesToSpawn="0" products="3|2,7|1"/>
    <c id="2" movesToChange="4" orderPayment="20" movesToSpawn="2" products="5|3"/>
  </customers>)";

// The reader outlives each test, and it skips a load when the number asked for is the one it
// already holds. Setting its level to -1 before and after each test keeps one test's level from
// standing in for another's.
class LevelXMLReaderTest : public ::testing::Test {
protected:
    // Levels are checked against the foods and combos of the bundled game settings.
    void SetUp() override {
        reader->level = -1;
        GameXMLReader::getInstance()->load("game.xml");
    }
    void TearDown() override { reader->level = -1; }

    // Writes the file of `number` and loads it.
    void loadLevel(int number, const std::string& text) {
        // The order matters: the file must exist before the load, and the level must be reset
        // first, or a new text stored under the number already loaded would not be read. The
        // tables below depend on this, as they store case after case under level 10.
        paths.write("levels/level_" + std::to_string(number) + ".xml", text);
        reader->level = -1;
        reader->load(number);
    }

    moxiban::testing::BundledAssets assets;
    moxiban::testing::TempSearchPath paths;
    LevelXMLReader* reader = LevelXMLReader::getInstance();
};

TEST_F(LevelXMLReaderTest, ReadsTheRootAndItsDefaults) {
    // "magicFoodCount" is given without "magicFoodID", and "rottenApply" holds a number other than
    // 1, to show that neither has an effect that way.
    loadLevel(3, levelFile("magicFoodCount=\"9\" rottenApply=\"2\"",
                           "<obstaclePercents/>" + std::string(kCustomers) + board()));
    ASSERT_TRUE(reader->isPlayable());
    EXPECT_EQ(reader->level, 3);
    EXPECT_EQ(reader->moves, 20);
    EXPECT_EQ(reader->movesToChange, 5);
    EXPECT_EQ(reader->tilePayment, 1);
    EXPECT_EQ(reader->orderPayment, 10);
    EXPECT_EQ(reader->bkgrd, 1);
    EXPECT_EQ(reader->getStarGoal(0), 100);
    EXPECT_EQ(reader->getStarGoal(2), 300);
    // There are three star goals, at 0 to 2; an index past them gives 0.
    EXPECT_EQ(reader->getStarGoal(3), 0);
    EXPECT_EQ(reader->products, (std::vector<std::string>{"0", "1", "2", "3", "18"}));
    EXPECT_EQ(reader->boosters, (std::vector<std::string>{"5000", "5002"}));
    // No "magicFoodID": no magic food, whatever "magicFoodCount" says; only "1" turns rot on.
    EXPECT_EQ(reader->magicFoodID, -2);
    EXPECT_EQ(reader->magicFoodCount, 0);
    EXPECT_FALSE(reader->rottenApply);
    EXPECT_EQ(reader->rottenTimeExpantion, 0.0f);
    // Attributes left out of the root, such as the chocolate values and the game mode, read as 0.
    EXPECT_EQ(reader->chocolatePercent, 0);
    EXPECT_EQ(reader->chocolateLimit, 0);
    EXPECT_EQ(reader->gameMode, 0);
    EXPECT_EQ(reader->board.size(), 64u);

    // Here the magic food id is present as -1, which is kept as a real setting and lets the count
    // of 9 through. It differs from -2, the value that stands for no magic food.
    loadLevel(
        4, levelFile("magicFoodID=\"-1\" magicFoodCount=\"9\" rottenApply=\"1\" rottenTimeExpantion=\"1.5\" "
                     "chocolateLimit=\"3\"",
                     "<obstaclePercents/><customers/>" + board()));
    EXPECT_EQ(reader->magicFoodID, -1);
    EXPECT_EQ(reader->magicFoodCount, 9);
    EXPECT_TRUE(reader->rottenApply);
    EXPECT_FLOAT_EQ(reader->rottenTimeExpantion, 1.5f);
    EXPECT_EQ(reader->chocolateLimit, 3);
    // A customer level without customers cannot end.
    EXPECT_TRUE(reader->customers.empty());
    EXPECT_FALSE(reader->isPlayable());
}

TEST_F(LevelXMLReaderTest, ReadsCustomersWithTheLevelDefaults) {
    loadLevel(3, levelFile("", "<obstaclePercents/>" + std::string(kCustomers) + board()));
    EXPECT_TRUE(reader->random);
    EXPECT_EQ(reader->mustServe, 2);
    ASSERT_EQ(reader->customers.size(), 2u);
    const CustomerData& first = reader->customers[0];
    EXPECT_EQ(first.id, 1);
    // Each item is a food and a quantity joined by a bar, so "3|2,7|1" becomes the foods 3 and 7
    // and the quantities 2 and 1. The two lists run in parallel: the same index belongs to the
    // same item.
    EXPECT_EQ(first.products, (std::vector<std::string>{"3", "7"}));
    EXPECT_EQ(first.quantities, (std::vector<int>{2, 1}));
    // The delivered counts start at zero, with one entry for each ordered item, so all three lists
    // have the same length.
    EXPECT_EQ(first.delivered, (std::vector<int>{0, 0}));
    // This customer has no values of its own, so the 5 and 10 come from the level's root. The
    // second customer's 4 and 20 replace them.
    EXPECT_EQ(first.movesToChange, 5);
    EXPECT_EQ(first.orderPayment, 10);
    EXPECT_EQ(first.movesToSpawn, 0);
    EXPECT_EQ(first.mood, 0);
    const CustomerData& second = reader->customers[1];
    EXPECT_EQ(second.products, (std::vector<std::string>{"5"}));
    EXPECT_EQ(second.quantities, (std::vector<int>{3}));
    EXPECT_EQ(second.movesToChange, 4);
    EXPECT_EQ(second.orderPayment, 20);
    EXPECT_EQ(second.movesToSpawn, 2);
    // With no "gameMode" on the root the level is a customer level, and the orders go into
    // `customers` alone.
    EXPECT_TRUE(reader->glasses.empty());
}

TEST_F(LevelXMLReaderTest, ReadsGlassesInMilkshakeLevels) {
    // In game mode 1 the same <customers> element holds glasses, which fill `glasses` and leave
    // `customers` empty. The first glass has no payment of its own and takes the root's 10, while
    // the second sets 35.
    loadLevel(5, levelFile("gameMode=\"1\"", R"(<obstaclePercents/><customers random="0" mustServe="2">
        <g id="0" movesToSpawn="1" products="18|3"/>
        <g id="1" movesToChange="9" orderPayment="35" movesToSpawn="4" products="18|2,4|1"/>
      </customers>)" + board()));
    ASSERT_TRUE(reader->isPlayable());
    EXPECT_TRUE(reader->customers.empty());
    ASSERT_EQ(reader->glasses.size(), 2u);
    EXPECT_EQ(reader->glasses[0].orderPayment, 10);
    EXPECT_EQ(reader->glasses[0].movesToSpawn, 1);
    EXPECT_EQ(reader->glasses[1].orderPayment, 35);
    EXPECT_EQ(reader->glasses[1].products, (std::vector<std::string>{"18", "4"}));
    EXPECT_EQ(reader->glasses[1].quantities, (std::vector<int>{2, 1}));
    EXPECT_EQ(reader->glasses[1].delivered, (std::vector<int>{0, 0}));
}

TEST_F(LevelXMLReaderTest, ObstacleThresholdsAreRunningSumsRolledInTheOrderSummed) {
    // The values add up in file order: kind 3 reaches 10, kind 2 adds nothing and is not stored,
    // kind 1 reaches 15, and the second kind 3 brings the total to 19.
    loadLevel(6, levelFile("chocolatePercent=\"20\"", R"(<obstaclePercents>
        <o id="3" value="10"/><o id="2" value="0"/><o id="1" value="5"/><o id="3" value="4"/>
      </obstaclePercents>)" + std::string(kCustomers) + board()));
    ASSERT_TRUE(reader->isPlayable());
    // The map sorts by kind, so going through it would meet kind 1 with 15 before kind 3 with 10,
    // and a roll of 0 would wrongly give 1. The roll has to follow the order of summing instead.
    EXPECT_EQ(reader->obstaclePercents, (std::map<int, int>{{3, 10}, {1, 15}}));
    // The repeated kind 3 adds to the total without being stored.
    EXPECT_EQ(reader->chocolatePercent, 20 + 19);
    // A threshold belongs to its own kind: 10 still gives kind 3 and 11 is the first roll for kind
    // 1. Rolls above the last threshold, 16 and up here, give 0, meaning no obstacle.
    const struct {
        int roll;
        int kind;
    } rolls[] = {{0, 3}, {10, 3}, {11, 1}, {15, 1}, {16, 0}, {99, 0}};
    for (const auto& r : rolls)
        EXPECT_EQ(reader->rollObstacle(r.roll), r.kind) << r.roll;
}

TEST_F(LevelXMLReaderTest, LoadingTheSameLevelAgainReadsNothing) {
    // The file is written directly because loadLevel() resets the reader's level, which would
    // force the second load to read again and defeat the test.
    paths.write("levels/level_12.xml",
                levelFile("", "<obstaclePercents/>" + std::string(kCustomers) + board()));
    auto* files = engine::FileUtils::getInstance();
    reader->load(12);
    // The count is taken after the first load, so that only reads made by the second one could
    // change it.
    const size_t reads = files->getReadCount();
    reader->load(12);
    EXPECT_EQ(files->getReadCount(), reads);
    EXPECT_TRUE(reader->isPlayable());
}

TEST_F(LevelXMLReaderTest, AMissingFileLeavesTheLevelResetAndUnplayable) {
    loadLevel(7, levelFile("", "<obstaclePercents/>" + std::string(kCustomers) + board()));
    ASSERT_TRUE(reader->isPlayable());
    // Level 7 was loaded just before, so anything of it that survived would be seen in the fields
    // below.
    reader->load(99);
    // The reader takes on the requested number even though no file was found for it.
    EXPECT_EQ(reader->level, 99);
    EXPECT_FALSE(reader->isPlayable());
    EXPECT_TRUE(reader->customers.empty());
    EXPECT_TRUE(reader->board.empty());
    EXPECT_EQ(reader->moves, 0);
    EXPECT_EQ(reader->magicFoodID, -2);
    // The previous level's document is not read as this one.
    paths.write("levels/level_8.xml", "<level");
    // This file exists but its text is cut off, so it ends up like the missing one: unplayable and
    // with an empty board.
    reader->load(8);
    EXPECT_FALSE(reader->isPlayable());
    EXPECT_TRUE(reader->board.empty());
}

TEST_F(LevelXMLReaderTest, BoardCellsAndMultiCellObstacles) {
    // A multi-cell obstacle is written on its first cell and spreads to its neighbours: kind 6 to
    // the right, kind 7 downwards, kind 8 over a 2 x 2 square. Cell "5_2" also names kind 8,
    // although the basket from "4_2" already covers it.
    loadLevel(9, levelFile("", "<obstaclePercents/>" + std::string(kCustomers) + board(R"(
        <cell id="4_2" ingredient="-1" obstacle="8"/>
        <cell id="5_2" ingredient="3" obstacle="8"/>
        <cell id="0_0" ingredient="2" obstacle="6"/>
        <cell id="0_4" ingredient="-1" obstacle="7"/>
        <cell id="2_2" ingredient="-100" obstacle="0"/>)")));
    ASSERT_TRUE(reader->isPlayable());
    // The parts of a square basket count across and then down: 1 and 2 in the upper row, 3 and 4
    // in the lower. A single-cell or empty position has part 0.
    const struct {
        int x, y, obstacle, part;
    } cells[] = {
        {4, 2, 8, 1}, {5, 2, 8, 2}, {5, 3, 8, 4}, {4, 3, 8, 3},  // the 2 x 2 basket
        {6, 2, 0, 0}, {6, 3, 0, 0}, {5, 4, 0, 0},                // not claimed again from (5, 2)
        {0, 0, 6, 1}, {1, 0, 6, 2},                              // across
        {0, 4, 7, 1}, {0, 5, 7, 2},                              // down
        {2, 2, 0, 0},
    };
    for (const auto& c : cells) {
        const btile* tile = reader->getTile(c.x, c.y);
        // The pointer is asserted before it is used, because getTile() returns null for a position
        // it has no tile for.
        ASSERT_NE(tile, nullptr) << c.x << "_" << c.y;
        EXPECT_EQ(tile->obstacle, c.obstacle) << c.x << "_" << c.y;
        EXPECT_EQ(tile->part, c.part) << c.x << "_" << c.y;
    }
    // Being covered by the basket changes the obstacle and part of this cell, but its own
    // ingredient stays as written.
    EXPECT_EQ(reader->getTile(5, 2)->ingredient, 3);
    EXPECT_EQ(reader->getTile(2, 2)->ingredient, -100);
    // Columns run from 0 to 7, so column 8 has no tile.
    EXPECT_EQ(reader->getTile(8, 0), nullptr);
}

TEST_F(LevelXMLReaderTest, ContentThatWouldBreakPlayIsRejectedAndLogged) {
    // The basket cases follow from how the kinds spread. Kind 6 on "7_0" would need column 8, and
    // kind 7 on "0_7" would need row 8. Alone in the file, kind 6 on "2_2" misses its partner, so
    // "3_2" is named. In the overlap, the basket from "3_3" takes "3_4", which the one from "2_4"
    // needs as well.
    const struct {
        const char* what;
        std::string file;
        // Several of these files also have no customers, which is reason enough for a refusal.
        // This text therefore has to appear in the log to show that the intended problem was
        // noticed.
        const char* logged;
    } cases[] = {
        {"no products", levelFile("", "<obstaclePercents/>" + board(), ""), "products"},
        {"only chocolate", levelFile("", "<obstaclePercents/>" + board(), "18,18"), "18,18"},
        {"two star goals", levelFile("", "<obstaclePercents/>" + board(), "0,1", "10,20"), "10,20"},
        {"unknown game mode", levelFile("gameMode=\"2\"", "<obstaclePercents/>" + board()), "gameMode 2"},
        {"cell off the board",
         levelFile("", "<obstaclePercents/>" + board("<cell id=\"8_0\" ingredient=\"-1\" obstacle=\"0\"/>")),
         "8_0"},
        {"cell without a row",
         levelFile("", "<obstaclePercents/>" + board("<cell id=\"3\" ingredient=\"-1\" obstacle=\"0\"/>")),
         "\"3\""},
        {"unknown obstacle",
         levelFile("", "<obstaclePercents/>" + board("<cell id=\"1_1\" ingredient=\"-1\" obstacle=\"10\"/>")),
         "10"},
        {"obstacle odds of a kind never dealt",
         levelFile("", "<obstaclePercents><o id=\"6\" value=\"5\"/></obstaclePercents>" + board()), "kind 6"},
        {"across basket on the last column",
         levelFile("", "<obstaclePercents/>" + board("<cell id=\"7_0\" ingredient=\"-1\" obstacle=\"6\"/>")),
         "7_0"},
        {"down basket on the last row",
         levelFile("", "<obstaclePercents/>" + board("<cell id=\"0_7\" ingredient=\"-1\" obstacle=\"7\"/>")),
         "0_7"},
        {"square basket on the last column",
         levelFile("", "<obstaclePercents/>" + board("<cell id=\"7_3\" ingredient=\"-1\" obstacle=\"8\"/>")),
         "7_3"},
        {"square basket on the last row",
         levelFile("", "<obstaclePercents/>" + board("<cell id=\"3_7\" ingredient=\"-1\" obstacle=\"8\"/>")),
         "3_7"},
        {"basket partner missing from the file",
         levelFile("",
                   "<obstaclePercents/><board><cell id=\"2_2\" ingredient=\"-1\" obstacle=\"6\"/></board>"),
         "3_2"},
        {"baskets overlapping",
         levelFile("", "<obstaclePercents/>" + board("<cell id=\"3_3\" ingredient=\"-1\" obstacle=\"7\"/>"
                                                     "<cell id=\"2_4\" ingredient=\"-1\" obstacle=\"6\"/>")),
         "2_4"},
        {"glass requiring nothing",
         levelFile(
             "gameMode=\"1\"",
             "<obstaclePercents/><customers><g id=\"0\" movesToSpawn=\"0\" products=\"18|0\"/></customers>" +
                 board()),
         "18|0"},
        {"glass order without quantities",
         levelFile(
             "gameMode=\"1\"",
             "<obstaclePercents/><customers><g id=\"0\" movesToSpawn=\"0\" products=\"18\"/></customers>" +
                 board()),
         "\"18\""},
        {"customer ordering nothing",
         levelFile(
             "", "<obstaclePercents/><customers><c id=\"0\" movesToSpawn=\"0\" products=\"\"/></customers>" +
                     board()),
         "order \"\""},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps lines of earlier cases out; they all concern the
        // same file name and could otherwise satisfy the search below.
        moxiban::testing::LogCapture log;
        loadLevel(10, c.file);
        EXPECT_FALSE(reader->isPlayable()) << c.what;
        bool named = false;
        for (const auto& line : log.lines()) {
            // The file name and the expected text must be in the same logged line; finding them in
            // two separate lines does not count.
            named = named || (line.find("levels/level_10.xml") != std::string::npos &&
                              line.find(c.logged) != std::string::npos);
        }
        EXPECT_TRUE(named) << c.what;
    }
}

TEST_F(LevelXMLReaderTest, LevelsThatCannotWorkAreRefusedNamingTheFieldAndTheValue) {
    // A std::string copy allows the parts to be joined with +, which does not work between two
    // plain character pointers.
    const std::string customers = kCustomers;
    const std::string percents = "<obstaclePercents/>";
    // levelFile() always writes moves="20", so the cases about a wrong or missing "moves" need a
    // root in which that attribute is passed in, or left out with an empty argument.
    auto root = [](const std::string& moves) {
        return "<level " + moves +
               " movesToChange=\"5\" tilePayment=\"1\" orderPayment=\"10\" bkgrd=\"1\" stars=\"1,2,3\" "
               "products=\"0,1\" boosters=\"\">";
    };
    auto withBody = [&](const std::string& head, const std::string& body) {
        return head + body + "</level>";
    };
    // Builds a full board that alternates between kinds 5 and 9: "0_0" gets 5, "1_0" gets 9 and
    // "0_1" gets 9 again. Neither kind leaves room for a tile, so the level has nowhere to play.
    std::string walls;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int kind = (x + y) % 2 == 0 ? 5 : 9;
            walls += "<cell id=\"" + std::to_string(x) + "_" + std::to_string(y) +
                     "\" ingredient=\"-1\" obstacle=\"" + std::to_string(kind) + "\"/>";
        }
    }
    // Numbers are read more strictly here than by XMLReader::toInt, which takes "12abc" as 12 and
    // limits values that are too large; in a level both lead to a refusal. The star goal
    // 4294967297 is 2 to the power of 32 plus 1, so cutting it to 32 bits would give a harmless
    // looking 1. The obstacle value 2147483647 does fit in an int and is refused for being above a
    // hundred.
    const struct {
        const char* what;
        std::string file;
        // The refusal names the field and the value.
        const char* logged;
    } cases[] = {
        {"no moves", withBody(root("moves=\"0\""), percents + customers + board()), "\"moves\" is \"0\""},
        {"fewer than no moves", withBody(root("moves=\"-3\""), percents + customers + board()),
         "\"moves\" is \"-3\""},
        {"moves missing", withBody(root(""), percents + customers + board()), "\"moves\" is missing"},
        {"moves past int", withBody(root("moves=\"99999999999999999999\""), percents + customers + board()),
         "\"moves\" is \"99999999999999999999\""},
        {"moves not a number", withBody(root("moves=\"12abc\""), percents + customers + board()),
         "\"moves\" is \"12abc\""},
        {"a star goal past int", levelFile("", percents + customers + board(), "0,1", "1,2,4294967297"),
         "\"stars\" is \"4294967297\""},
        {"a dealt food game.xml lacks", levelFile("", percents + customers + board(), "0,1,77"), "food 77"},
        {"an ordered food game.xml lacks",
         levelFile("", percents +
                           "<customers mustServe=\"1\"><c id=\"0\" movesToSpawn=\"0\" products=\"77|2\"/>"
                           "</customers>" +
                           board()),
         "food 77"},
        {"an order's quantity past int",
         levelFile("", percents +
                           "<customers mustServe=\"1\"><c id=\"0\" movesToSpawn=\"0\" "
                           "products=\"3|99999999999999999999\"/></customers>" +
                           board()),
         "\"products\" is \"99999999999999999999\""},
        {"a cell of a food game.xml lacks",
         levelFile("", percents + customers + board("<cell id=\"2_3\" ingredient=\"77\" obstacle=\"0\"/>")),
         "food 77"},
        {"a cell's food not a number",
         levelFile("", percents + customers + board("<cell id=\"2_3\" ingredient=\"x\" obstacle=\"0\"/>")),
         "\"ingredient\" is \"x\""},
        {"a customer level without customers",
         levelFile("", percents + "<customers mustServe=\"0\"/>" + board()), "has no customers"},
        {"more to serve than come",
         levelFile("", percents +
                           "<customers mustServe=\"3\"><c id=\"0\" movesToSpawn=\"0\" products=\"3|1\"/>"
                           "<c id=\"1\" movesToSpawn=\"0\" products=\"2|1\"/></customers>" +
                           board()),
         "\"mustServe\" is 3, above the 2 customers"},
        {"a milkshake level without glasses",
         levelFile("gameMode=\"1\"", percents + "<customers/>" + board()), "has no glasses"},
        {"a board of walls", levelFile("", percents + customers + "<board>" + walls + "</board>"),
         "no cell a tile can stand on"},
        {"no board at all", levelFile("", percents + customers), "no cell a tile can stand on"},
        {"an obstacle percent past a hundred",
         levelFile("", "<obstaclePercents><o id=\"1\" value=\"2147483647\"/></obstaclePercents>" + customers +
                           board()),
         "\"value\" is \"2147483647\""},
    };
    for (const auto& c : cases) {
        moxiban::testing::LogCapture log;
        loadLevel(10, c.file);
        // Besides being unplayable, the level must keep a reason that begins with its file name;
        // searching backwards from position 0 can only match at the very start.
        EXPECT_FALSE(reader->isPlayable()) << c.what;
        // The reason is the first line logged about the level, and it names the file.
        EXPECT_EQ(reader->getRefusal().rfind("levels/level_10.xml: ", 0), 0u) << c.what;
        bool named = false;
        for (const auto& line : log.lines()) {
            named = named || (line.find("levels/level_10.xml") != std::string::npos &&
                              line.find(c.logged) != std::string::npos);
        }
        // The kept reason is added to the message, so a failing case shows what the reader
        // objected to instead.
        EXPECT_TRUE(named) << c.what << ": " << reader->getRefusal();
    }
    // The same level with sound values plays.
    loadLevel(10, withBody(root("moves=\"20\""), percents + customers + board()));
    // The same level number was refused just before, so this also shows that a good load clears
    // the earlier refusal and its reason.
    EXPECT_TRUE(reader->isPlayable()) << reader->getRefusal();
    EXPECT_EQ(reader->getRefusal(), "");
}

TEST_F(LevelXMLReaderTest, OrderItemsWithoutQuantityAreSkipped) {
    // In "4,5|2" the item 4 has no quantity and is dropped, while 5 with 2 remains, so the order
    // is still valid. An order left with no items at all is refused, as the glass with only "18"
    // shows above.
    loadLevel(
        11,
        levelFile(
            "",
            "<obstaclePercents/><customers><c id=\"0\" movesToSpawn=\"0\" products=\"4,5|2\"/></customers>" +
                board()));
    ASSERT_TRUE(reader->isPlayable());
    EXPECT_EQ(reader->customers[0].products, (std::vector<std::string>{"5"}));
    EXPECT_EQ(reader->customers[0].quantities, (std::vector<int>{2}));
}

}  // namespace
