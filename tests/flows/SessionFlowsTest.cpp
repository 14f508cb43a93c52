// A whole session as `--autoplay --levels K` plays it: from a fresh start through three levels, each
// from its base and pre-game screen, back to the map; what was won is in the database afterwards.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "desktop/StartPlay.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapComp.h"
#include "game/frontend/map/MapScene.h"
#include "support/StartHost.h"

namespace {

// Lets StartPlay's automatic player run on empty input, then compares its transcript with the
// state of the game. One test plays three levels and starts the host again to see that the results
// were stored; the other begins without lives and expects the session to stop before any level is
// played.
class SessionFlows : public moxiban::testing::StartHostTest {};

TEST_F(SessionFlows, AFreshStartThroughThreeLevelsEndsOnTheMapWithTheirResultsSaved) {
    std::istringstream in;
    std::ostringstream out;
    moxiban::desktop::StartPlay play(*host, in, out, false);
    ASSERT_EQ(play.autoplay(3), 0) << out.str();
    const std::string text = out.str();
    for (const char* seen : {"screen: pre-game of level 1", "screen: pre-game of level 3", "level 3: won",
                             "back on the map after level 3; level 4 is the current one",
                             "moxiban: session: 3 levels played, 3 won (1, 2, 3)"})
        EXPECT_NE(text.find(seen), std::string::npos) << seen << "\n" << text;
    ASSERT_NE(running<MapScene>(), nullptr);
    EXPECT_EQ(running<MapScene>()->getMap()->getCurrentLevel(), 4);

    // The game started again over the same data folder reads them back from its database.
    int stars[4] = {};
    // Indexed by level number, so four entries serve levels 1 to 3 and entry 0 stays unused.
    int scores[4] = {};
    for (int level = 1; level <= 3; ++level) {
        // Copied out before the restart; read afterwards, both sides of the comparison would come
        // from the same loaded data.
        stars[level] = managers::DataManager::getInstance()->getMe()->getStars(level);
        scores[level] = managers::DataManager::getInstance()->getMe()->getScore(level);
    }
    startHost();
    ASSERT_TRUE(host->finishLoading());
    // Fetched only after the restart and the end of loading, so it is the user data of the new
    // start.
    UserData* me = managers::DataManager::getInstance()->getMe();
    for (int level = 1; level <= 3; ++level) {
        // Without the checks for more than zero, a session that stored nothing could pass by
        // comparing 0 with 0.
        EXPECT_GT(stars[level], 0) << level;
        EXPECT_GT(scores[level], 0) << level;
        EXPECT_EQ(me->getStars(level), stars[level]) << level;
        EXPECT_EQ(me->getScore(level), scores[level]) << level;
    }
    EXPECT_EQ(me->getStars(4), 0);
    // Reads 4 after three wins, although level 4 has no stars: the value is the level now current,
    // not the last one won.
    EXPECT_EQ(managers::DataManager::getInstance()->getLastLevelCompleted(), 4);
}

TEST_F(SessionFlows, WithoutLivesTheSessionEndsAtTheLivesPopupWithItsTimer) {
    ASSERT_TRUE(host->finishLoading());
    UserData* me = managers::DataManager::getInstance()->getMe();
    me->setStory(1, true, false);
    // setLives() takes a time stamp and not a number of lives; the current time leaves none, as
    // the next line confirms.
    me->setLives(managers::DataManager::getInstance()->getCurrenTimeStamp());
    ASSERT_EQ(me->getLives(), 0);
    std::istringstream in;
    std::ostringstream out;
    moxiban::desktop::StartPlay play(*host, in, out, false);
    // Running out of lives is a normal end of the session, so the status is 0 even though two
    // levels were asked for and none was played.
    ASSERT_EQ(play.autoplay(2), 0) << out.str();
    const std::string text = out.str();
    for (const char* seen : {"screen: pre-game of level 1", "> tap play",
                             "popup: lives: ", "moxiban: no lives left to play on; the next life comes in ",
                             "moxiban: session: 0 levels played, 0 won, 0 stars, score 0, 0 lives left"})
        EXPECT_NE(text.find(seen), std::string::npos) << seen << "\n" << text;
    EXPECT_EQ(text.find("level 1: won"), std::string::npos);
}

}  // namespace
