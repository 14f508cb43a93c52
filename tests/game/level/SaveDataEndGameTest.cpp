// The end-of-level save of a won level: stars by money against the three goals, the score (kept
// when best, always added to the total), the retry count reset, the life given back once, the
// frontier unlock, the achievement properties, and all of it once per level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"

namespace {

using moxiban::testing::LevelPlayFixture;

class SaveDataEndGameTest : public LevelPlayFixture {
protected:
    static managers::GameManager* game() { return managers::GameManager::getInstance(); }
    static int property(const char* name) { return AchManager::getInstance()->getPropertyValue(name); }
    // Level `kLevel` won with `money`, after the first move took a life.
    void win(int money) {
        me()->consumeLife(false);
        game()->lifeTaken = true;
        game()->addMoney(money);
        game()->saveDataEndGame();
    }
};

TEST_F(SaveDataEndGameTest, StarsFollowTheMoneyAgainstTheThreeGoals) {
    struct Case {
        int money;
        int stars;
    };
    // Goals 50, 80, 110.
    for (const Case& c :
         {Case{49, 0}, Case{50, 1}, Case{79, 1}, Case{80, 2}, Case{109, 2}, Case{110, 3}, Case{500, 3}}) {
        me()->clearData();
        useLevel(kLevel);
        setLives(4);
        win(c.money);
        EXPECT_EQ(me()->getStars(kLevel), c.stars) << c.money;
        EXPECT_EQ(me()->getScore(kLevel), c.money) << "the score is kept even without stars";
        EXPECT_EQ(me()->getLives(), 4) << c.money << ": the life the first move took comes back";
    }
}

TEST_F(SaveDataEndGameTest, TheRetryCountIsResetAndTheLifeGivenBackOnce) {
    me()->setLastRetry(kLevel, 3, true, false);
    setLives(4);
    win(60);
    EXPECT_EQ(me()->getLastRetry(kLevel), 0);
    EXPECT_EQ(rows("SELECT id, score, stars, lastretry FROM levels"), std::vector<std::string>{"1|60|1|0"});
    EXPECT_EQ(me()->getLives(), 4);
    EXPECT_TRUE(game()->isLifeRefunded());
}

TEST_F(SaveDataEndGameTest, ASecondEndOfTheSameLevelSavesNothingMore) {
    const long long total = me()->getTotalScore();
    setLives(3);
    win(90);
    const auto saved = rows("SELECT value FROM leaderboards");
    game()->saveDataEndGame();
    EXPECT_EQ(me()->getTotalScore(), total + 90) << "the money counts into the total once";
    EXPECT_EQ(rows("SELECT value FROM leaderboards"), saved);
    EXPECT_EQ(rows("SELECT id, score, stars, lastretry FROM levels"), std::vector<std::string>{"1|90|2|0"});
    EXPECT_EQ(me()->getLives(), 3);
    EXPECT_EQ(me()->getStars(kLevel), 2);

    // A new play of the level saves again.
    game()->resetGame();
    win(120);
    EXPECT_EQ(me()->getTotalScore(), total + 210);
    EXPECT_EQ(me()->getStars(kLevel), 3);
}

TEST_F(SaveDataEndGameTest, ALowerScoreKeepsTheBestAndStillGrowsTheTotal) {
    me()->setScore(kLevel, 300, true, true);
    me()->setStars(kLevel, 3, true, false);
    const long long total = me()->getTotalScore();
    win(60);
    EXPECT_EQ(me()->getScore(kLevel), 300);
    EXPECT_EQ(me()->getStars(kLevel), 3);
    EXPECT_EQ(me()->getTotalScore(), total + 60);
}

TEST_F(SaveDataEndGameTest, OnlyAWinOnTheFrontierLevelUnlocksTheNext) {
    struct Case {
        bool earlierLevel;  // level 1 already has stars, so the frontier is level 2
        int money;
        bool unlocks;
    };
    for (const Case& c : {Case{false, 60, true}, Case{false, 49, false}, Case{true, 60, false}}) {
        me()->clearData();
        if (c.earlierLevel) me()->setStars(kLevel, 1, true, false);
        useLevel(kLevel);
        win(c.money);
        EXPECT_EQ(game()->newLevelUnlocked, c.unlocks) << c.earlierLevel << " " << c.money;
    }
}

TEST_F(SaveDataEndGameTest, AchievementPropertiesOfTheWin) {
    me()->setStars(4, 3, true, false);
    game()->setGameData(15, 3);
    game()->orderDone(20, 0);
    game()->orderDone(20, 1);
    game()->orderDone(20, 0);  // the last order ends the level with its moves left, and $60: one star
    win(0);
    EXPECT_EQ(property("winlevel_1"), 1);
    EXPECT_EQ(property("receivestars_40"), 4);
    EXPECT_EQ(property("receivestars_80"), 4);
    EXPECT_EQ(property("finish_moveleft_1"), game()->getMovesAtEnd());
    EXPECT_EQ(property("winlevel_veryhappy_1"), 0) << "one customer was not happy";
}

TEST_F(SaveDataEndGameTest, EveryCustomerHappyCountsFromLevelTenOn) {
    for (int level : {9, 10}) {
        AchManager::getInstance()->resetProperties();
        useLevel(level);
        for (int customer = 0; customer < game()->allCustomers(); ++customer)
            game()->orderDone(100, 0);
        win(LevelXMLReader::getInstance()->getStarGoal(0));
        EXPECT_EQ(property("winlevel_veryhappy_1"), level == 10 ? 1 : 0) << level;
    }
}

}  // namespace
