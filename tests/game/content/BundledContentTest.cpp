// The content shipped in assets/: every level loads, passes the reader's checks and gives the game
// what its rules and tutorials need.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/platform/FileUtils.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/content/MapXMLReader.h"
#include "game/content/ResourcesXMLReader.h"
#include "support/BundledAssets.h"
#include "support/LogCapture.h"

namespace {

// Loads the shipped content through the game's own singleton readers. These and the file search
// paths are shared by the whole test program, so SetUp points the paths at the bundled assets and
// TearDown puts the old ones back.
class BundledContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = engine::FileUtils::getInstance();
        previous_ = files->getSearchPaths();
        // Must come before the load below, which finds game.xml through these paths.
        files->setSearchPaths({moxiban::testing::BundledAssets::folder()});
        settings->load("game.xml");
        level->level = -1;
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(previous_);
        level->level = -1;
    }

    // Loads a bundled level and checks it is playable.
    void loadLevel(int number) {
        level->load(number);
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(level->isPlayable()) << "level " << number;
    }
    // The food at board row `row` (0 at the bottom) and column `column`.
    int food(int row, int column) const {
        // getTile counts rows from the top, so board row 6 is tile row 1. The -999 for a missing
        // cell fails the callers' checks for a food of at least 0.
        const btile* cell = level->getTile(column, 7 - row);
        return cell ? cell->ingredient : -999;
    }

    GameXMLReader* settings = GameXMLReader::getInstance();
    LevelXMLReader* level = LevelXMLReader::getInstance();

private:
    std::vector<std::string> previous_;
};

TEST_F(BundledContentTest, GameSettingsCoverWhatTheGameLooksUp) {
    EXPECT_FALSE(settings->getId().empty());
    for (int mood = 0; mood < 5; ++mood)
        EXPECT_GE(settings->getMoodPayment(mood), 0);
    EXPECT_GT(settings->getMoodPayment(0), settings->getMoodPayment(4));
    EXPECT_GE(settings->getTotalLevels(), 10);
    EXPECT_LE(settings->getTopLevel(), settings->getTotalLevels());
    std::set<int> productIds;
    for (const auto& p : settings->getProducts())
        productIds.insert(p.id);
    // Extra products are allowed, but no id from 0 to 30 may be missing.
    for (int id = 0; id <= 30; ++id)
        EXPECT_TRUE(productIds.count(id)) << id;
    std::set<std::string> comboNames;
    for (const auto& c : settings->getComboList(settings->getTotalLevels()))
        comboNames.insert(c.name);
    // The names are compared exactly, so their spelling here must stay in step with game.xml.
    EXPECT_EQ(comboNames, (std::set<std::string>{"cinamonRoll", "iceCream", "coffe"}));
    int mix = 0;
    for (const auto& c : settings->getComboListFilter(-1))
        mix += c.boosterMixPercent;
    // The shares must add up to a full 100 percent.
    EXPECT_EQ(mix, 100);
    EXPECT_GE(settings->getComboListFilter(1001).size(), 2u);
    for (int id : {5000, 5001, 5002, 5003}) {
        EXPECT_EQ(settings->getBooster(id).id, id);
        EXPECT_GT(settings->getBooster(id).maxUses, 0);
    }
    for (int roadblock : settings->getRoadblocks()) {
        // Level 1 can hold no roadblock, and none may lie beyond the last level.
        EXPECT_GT(roadblock, 1);
        EXPECT_LE(roadblock, settings->getTotalLevels());
    }
}

// The level numbers of the files in assets/levels, in order.
std::set<int> bundledLevels() {
    std::set<int> numbers;
    // regex_match covers the whole name: level_12.xml gives 12, while level_12.xml.bak is passed
    // over. The set sorts by number, as directory order is unspecified.
    const std::regex name(R"(level_([0-9]+)\.xml)");
    for (const auto& entry :
         std::filesystem::directory_iterator(moxiban::testing::BundledAssets::folder() + "levels")) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name)) numbers.insert(std::stoi(match[1].str()));
    }
    return numbers;
}

TEST_F(BundledContentTest, EveryLevelLoadsAndIsPlayable) {
    // These collect over all levels, since one level need not use each feature; they are checked
    // after the loop.
    std::set<int> obstacleKinds;
    bool milkshake = false, rotten = false, magic = false, fewerToServe = false;
    // Every level of the map has its file; the files beyond it (levels the tests play) are checked too.
    const std::set<int> numbers = bundledLevels();
    for (int number = 1; number <= settings->getTotalLevels(); ++number)
        EXPECT_TRUE(numbers.count(number)) << "level " << number << " has no file";
    for (int number : numbers) {
        // Names the level in failures reported from the loop body, loadLevel included.
        SCOPED_TRACE("level " + std::to_string(number));
        loadLevel(number);
        // 8 columns by 8 rows.
        EXPECT_EQ(level->board.size(), 64u);
        EXPECT_GT(level->moves, 0);
        EXPECT_LT(level->getStarGoal(0), level->getStarGoal(1));
        EXPECT_LT(level->getStarGoal(1), level->getStarGoal(2));
        // The list that counts as orders depends on the mode: customers in mode 0, glasses
        // otherwise. mustServe may be smaller than its size but not larger.
        const size_t orders = level->gameMode == 0 ? level->customers.size() : level->glasses.size();
        EXPECT_GT(orders, 0u);
        EXPECT_GT(level->mustServe, 0);
        EXPECT_LE(level->mustServe, static_cast<int>(orders));
        for (const auto& b : level->boosters)
            EXPECT_EQ(settings->getBooster(XMLReader::toInt(b.c_str())).id, XMLReader::toInt(b.c_str()));
        for (const auto& cell : level->board)
            obstacleKinds.insert(cell.obstacle);
        milkshake = milkshake || level->gameMode == 1;
        rotten = rotten || level->rottenApply;
        magic = magic || level->magicFoodID != -2;
        fewerToServe = fewerToServe || level->mustServe < static_cast<int>(orders);
        if (level->gameMode == 1) {
            // The blenders sit under the bottom row, which holds void cells.
            for (int column = 0; column < 8; ++column)
                EXPECT_EQ(level->getTile(column, 7)->obstacle, 9);
            EXPECT_GT(level->chocolateLimit, 0);
        }
        if (level->rottenApply) {
            EXPECT_GE(level->rottenTimeExpantion, 1.0f);
        }
    }
    for (int kind = 1; kind <= 9; ++kind)
        EXPECT_TRUE(obstacleKinds.count(kind)) << "obstacle kind " << kind;
    EXPECT_TRUE(milkshake);
    EXPECT_TRUE(rotten);
    EXPECT_TRUE(magic);
    EXPECT_TRUE(fewerToServe);
}

TEST_F(BundledContentTest, TutorialLevelsHoldTheCellsTheirStepsUse) {
    loadLevel(1);
    // First chain: row 6, columns 2 to 4; second: the diagonal below it, untouched by the first fall.
    EXPECT_GE(food(6, 2), 0);
    // The check above for at least 0 matters: three missing cells would all be -999 and compare
    // equal.
    EXPECT_EQ(food(6, 3), food(6, 2));
    EXPECT_EQ(food(6, 4), food(6, 2));
    // The diagonal runs through (4, 5), (3, 4) and (2, 3) as row and column, one step down and
    // left each time.
    EXPECT_GE(food(4, 5), 0);
    EXPECT_EQ(food(3, 4), food(4, 5));
    EXPECT_EQ(food(2, 3), food(4, 5));

    loadLevel(2);
    int atStart = 0;
    for (const auto& c : level->customers)
        atStart += c.movesToSpawn <= 1 ? 1 : 0;
    EXPECT_GE(atStart, 3);

    loadLevel(3);
    // All three combos exist by level 3; the six-cell first chain is one food.
    EXPECT_EQ(settings->getComboList(3).size(), 3u);
    const int first = food(3, 1);
    EXPECT_GE(first, 0);
    // With the start at (3, 1) the cells move one column right at a time and change row by at most
    // one, so neighbours touch and can form a chain.
    for (const auto& [row, column] : {std::pair{3, 2}, {4, 3}, {4, 4}, {3, 5}, {3, 6}})
        EXPECT_EQ(food(row, column), first);
    for (const auto& cell : level->board) {
        EXPECT_GE(cell.ingredient, 0);
        EXPECT_EQ(cell.obstacle, 0);
    }

    loadLevel(8);
    // The board puts its preset combos on keys 34 and 35: plain cells here.
    for (int key : {34, 35}) {
        // A key is row * 8 + column, counted from the bottom row: 34 is row 4, column 2, which
        // getTile takes as column 2, row 3.
        const btile* cell = level->getTile(key % 8, 7 - key / 8);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->obstacle, 0);
        EXPECT_NE(cell->ingredient, -100);
    }
}

TEST_F(BundledContentTest, TheMapHasABaseForEveryLevelAndItsRoadblocks) {
    // Set up before the load, so that anything the reader logs while parsing makes the check fail.
    moxiban::testing::LogCapture log;
    auto* map = MapXMLReader::getInstance();
    map->load(MapXMLReader::kFileName);
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
    auto* files = engine::FileUtils::getInstance();
    int levels = 0;
    // Counts files from 1 up to the first gap, so files beyond a gap take no part.
    while (files->isFileExist("levels/level_" + std::to_string(levels + 1) + ".xml"))
        ++levels;
    // Without a level the loops below would pass without checking a thing.
    ASSERT_GT(levels, 0);
    for (int id = 1; id <= levels; ++id)
        EXPECT_NE(map->getBasePos(id), engine::Vec2::ZERO) << "level " << id;
    ASSERT_GE(map->getRoadblocks().size(), 2u);
    // The map grows upwards: every base stands above the one before.
    for (int id = 2; id <= levels; ++id)
        EXPECT_GT(map->getBasePos(id).y, map->getBasePos(id - 1).y) << "level " << id;
}

TEST_F(BundledContentTest, TheDescriptorListsPackagedFiles) {
    moxiban::testing::LogCapture log;
    auto* descriptor = ResourcesXMLReader::getInstance();
    descriptor->loadXML(ResourcesXMLReader::kFileName, true);
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
    const auto listed = descriptor->getLocalResources();
    ASSERT_GE(listed.size(), 2u);
    // The names resolve against the bundled assets folder, the only search path set.
    for (const resource& file : listed)
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(file.name)) << file.name;
}

}  // namespace
