/*
 * Runs the debug console as a tester would, sending command lines over a loopback connection and
 * checking both the answer and what the command did to the game. The fixture owns the console and
 * one connected client. The client steps the engine's frames while it waits, so console and tests
 * take turns without sleeping. Commands act on process-wide managers and readers, which is why
 * set-up and tear-down follow a strict order. The last tests leave that fixture: one formats
 * messages directly, one launches the whole application to see whether the port opens.
 */
#include "game/app/DebugConsole.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConsoleClient.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "game/app/GameApplication.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/ResolutionUtils.h"
#include "host/java/app/DeviceHelper.h"
#include "support/PlayerDataFixture.h"
#include "support/TempSearchPath.h"

namespace {

using gameUtils::DebugConsole;
using moxiban::testing::ConsoleClient;

// Given to the data manager as the current time in SetUp and again after a restart. The lives test
// passes the same value to setLives to begin with no lives.
constexpr std::int64_t kNow = 2'000'000;

// The console of a development build over the player's data, and a tester connected to it.
class DebugConsoleTest : public moxiban::testing::PlayerDataFixture {
protected:
    // The base comes first because data() is used right after it. Port 0 lets the system choose a
    // free port, so the console must be listening before connect() asks it for the number.
    void SetUp() override {
        PlayerDataFixture::SetUp();
        data()->setCurrentTimeStamp(kNow, true);
        console = std::make_unique<DebugConsole>(0);
        ASSERT_TRUE(console->isListening());
        tester = connect();
        ASSERT_TRUE(tester->isConnected());
        // The language test expects exactly two boxes, so whatever was logged before it must not
        // count.
        engine::clearMessageBoxLog();
    }
    // The client closes before the console it talks to. The managers and readers are singletons
    // that outlive the test, so the level, the moves and the settings are put back here for the
    // next one.
    void TearDown() override {
        tester.reset();
        console.reset();
        auto* game = managers::GameManager::getInstance();
        game->inLevel = false;
        game->resetGame();
        game->setGameData(0, 0);
        LevelXMLReader::getInstance()->level = -1;
        // The test's own settings file has to go before the reload, or the reader would take in
        // its 40 levels and roadblocks again.
        paths.remove("game.xml");
        GameXMLReader::getInstance()->load("game.xml");
        PlayerDataFixture::TearDown();
    }

    // Opens a further connection on each call. The callback holds this fixture, so a client must
    // not be used after the fixture is gone.
    std::unique_ptr<ConsoleClient> connect() {
        return std::make_unique<ConsoleClient>(console->getPort(), [this] { step(); });
    }
    std::string ask(const std::string& line) { return tester->ask(line); }

    // A level being played: three star goals, two customers, 20 moves.
    void playLevel() {
        // The star goals 100, 200 and 300 are the sums the win test expects to find as money.
        paths.write(
            "levels/level_21.xml",
            "<level moves=\"20\" movesToChange=\"5\" tilePayment=\"1\" orderPayment=\"10\" bkgrd=\"0\" "
            "stars=\"100,200,300\" products=\"0,1,18\" boosters=\"\" gameMode=\"0\"><obstaclePercents/>"
            "<customers random=\"0\" mustServe=\"2\"><c id=\"0\" movesToSpawn=\"0\" products=\"18|3\"/>"
            "<c id=\"1\" movesToSpawn=\"0\" products=\"18|3\"/></customers><board>"
            "<cell id=\"0_0\" ingredient=\"-1\" obstacle=\"0\"/><cell id=\"1_0\" ingredient=\"-1\" "
            "obstacle=\"0\"/><cell id=\"2_0\" ingredient=\"-1\" obstacle=\"0\"/></board></level>");
        auto* level = LevelXMLReader::getInstance();
        // The win test loads level 21 once per case, so the reader must not begin with 21 as its
        // current level.
        level->level = -1;
        level->load(21);
        ASSERT_TRUE(level->isPlayable());
        auto* game = managers::GameManager::getInstance();
        // Each case needs a fresh game, or an end reached by the case before could pass for this
        // one's. The 2 matches the two customers in the file.
        game->resetGame();
        game->setGameData(level->moves, 2);
        game->inLevel = true;
    }

    // Game settings with more levels and two roadblocks, taken by a new start of the data.
    void settingsWithRoadblocks() {
        paths.write(
            "game.xml",
            "<game id=\"test\" moodPayments=\"20,15,10,5,0\" maxSpecialMixUsed=\"2\" totalLevels=\"40\" "
            "topLevel=\"40\" roadblocks=\"10,30\"/>");
        // The settings must be loaded before the restart, since the data takes them up as it
        // starts. The time set in SetUp is then given again to the restarted data.
        GameXMLReader::getInstance()->load("game.xml");
        restart();
        data()->setCurrentTimeStamp(kNow, true);
    }

    moxiban::testing::TempSearchPath paths;
    std::unique_ptr<DebugConsole> console;
    std::unique_ptr<ConsoleClient> tester;
};

TEST_F(DebugConsoleTest, HelpListsTheElevenCommandsWithTheirTexts) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"win", "Forces to win the current level. Args: [stars | ]"},
        {"lose", "Forces to lose the current level"},
        {"unlockAllLevels", "Unlocks all the levels (1 star)"},
        {"unlockLevel", "Unlocks the next level or the specify level (3 stars). Args: [level | ]"},
        {"removeMoves", "Sets the remaining moves to 1"},
        {"clearData", "Deletes all the user data. You should restart the game"},
        {"unlockRoadBlock", "Unlocks the next roadblock"},
        {"addLives", "Adds a live or the specified lives. Args: [lives | ]"},
        {"mem", "Shows memory used"},
        {"addBoosters", "Adds 5 boosters of the specified type. Args: [type | ]"},
        {"changeLanguage", "Change the game language (en, es, de, fr, it, pt, ja, ko, zh). Args: [lang | ]"},
    };
    // Sent raw because ask() returns just the first line of an answer.
    tester->send("help\n");
    // The heading, the engine's own help and the eleven.
    const std::string help = tester->readLines(13);
    // The indent and the line end are part of the search, so a text with anything added at its end
    // fails. The order of the commands is left open.
    for (const auto& [name, text] : expected)
        EXPECT_NE(help.find("  " + name + " - " + text + "\n"), std::string::npos) << name;
    // Catches a command that was added without an entry in the table above.
    EXPECT_EQ(DebugConsole::commands().size(), expected.size());
}

// No level is loaded here, so each command must be refused before it touches the game.
TEST_F(DebugConsoleTest, LevelCommandsNeedALevel) {
    for (const char* line : {"win", "win 2", "lose", "removeMoves"})
        EXPECT_EQ(ask(line), "You should be in game") << line;
    EXPECT_FALSE(managers::GameManager::getInstance()->isGameEnd());
}

TEST_F(DebugConsoleTest, WinTakesItsStarsClampedToOneToThree) {
    struct Case {
        const char* line;
        const char* answer;
        int money;  // the goal of the stars won
    };
    // Numbers outside 1 to 3 are clamped, not refused: 7 gives 3, and 0 and -4 give 1. The
    // 20-digit number does not fit in 64 bits and must still end at 3 instead of wrapping round. A
    // leading plus sign is accepted.
    const Case cases[] = {
        {"win", "Done with 1 star(s).", 100},
        {"win 2", "Done with 2 star(s).", 200},
        {"win 7", "Done with 3 star(s).", 300},
        {"win 0", "Done with 1 star(s).", 100},
        {"win -4", "Done with 1 star(s).", 100},
        {"win +3", "Done with 3 star(s).", 300},
        {"win 99999999999999999999", "Done with 3 star(s).", 300},
    };
    for (const Case& c : cases) {
        playLevel();
        EXPECT_EQ(ask(c.line), c.answer) << c.line;
        EXPECT_TRUE(managers::GameManager::getInstance()->isGameEnd()) << c.line;
        EXPECT_EQ(managers::GameManager::getInstance()->actualMoney(), c.money) << c.line;
    }
}

TEST_F(DebugConsoleTest, LoseAndRemoveMovesActOnTheLevel) {
    playLevel();
    auto* game = managers::GameManager::getInstance();
    EXPECT_EQ(ask("removeMoves"), "Done");
    EXPECT_EQ(game->actualMoves(), 1);
    // One move left is not yet an end; it is "lose" that ends the game, with money below the first
    // goal of 100.
    EXPECT_FALSE(game->isGameEnd());
    EXPECT_EQ(ask("lose"), "Done");
    EXPECT_TRUE(game->isGameEnd());
    EXPECT_LT(game->actualMoney(), 100);
}

TEST_F(DebugConsoleTest, LivesAndBoostersAreAddedClamped) {
    struct Case {
        const char* line;
        int lives;  // added, from none
    };
    // Starting from no lives, the total equals what was added: no argument and 0 both give 1, and
    // 9 stops at 5.
    for (const Case& c :
         {Case{"addLives", 1}, Case{"addLives 0", 1}, Case{"addLives 3", 3}, Case{"addLives 9", 5}}) {
        me()->setLives(kNow);  // no life left
        ASSERT_EQ(me()->getLives(), 0);
        EXPECT_EQ(ask(c.line), "Done") << c.line;
        EXPECT_EQ(me()->getLives(), c.lives) << c.line;
    }

    struct Booster {
        const char* line;
        int id;
    };
    // Types 1, 2 and 3 stand for the ids 5000, 5002 and 5001, which are not in numeric order. A
    // missing type or 0 counts as 1, and 12 is clamped to 3.
    for (const Booster& b :
         {Booster{"addBoosters", 5000}, Booster{"addBoosters 1", 5000}, Booster{"addBoosters 2", 5002},
          Booster{"addBoosters 3", 5001}, Booster{"addBoosters 0", 5000}, Booster{"addBoosters 12", 5001}}) {
        const int before = me()->getBooster(b.id);
        EXPECT_EQ(ask(b.line), "Done") << b.line;
        EXPECT_EQ(me()->getBooster(b.id), before + 5) << b.line;
    }
    // Reads the table itself to show that the amounts were saved: id 5001 got 5 from type 3 and 5
    // from the clamped 12.
    EXPECT_EQ(rows("SELECT amount FROM boosters WHERE id = 5001"), std::vector<std::string>{"10"});
}

TEST_F(DebugConsoleTest, UnlockingALevelOpensTheRoadblocksBeforeItAndFillsTheLevelsBelow) {
    settingsWithRoadblocks();
    int lastMaps = 0;
    director()->getEventDispatcher()->addCustomEventListener("activateLastMap",
                                                             [&](engine::EventCustom*) { ++lastMaps; });
    // Level 20 lies past the roadblock at 10 but before the one at 30, so exactly one opens.
    EXPECT_EQ(ask("unlockLevel 20"), "Done");
    EXPECT_EQ(me()->getRoadblock(), 1);
    for (int level = 1; level < 20; ++level)
        EXPECT_EQ(me()->getStars(level), 3) << level;
    // The level asked for is opened, not won: 1 to 19 get three stars and 20 gets none, although
    // getLastLevelCompleted() already answers 20.
    EXPECT_EQ(me()->getStars(20), 0);
    EXPECT_EQ(me()->getLastLevelCompleted(), 20);
    // One event for the whole command, not one for each of the levels filled.
    EXPECT_EQ(lastMaps, 1);

    // Without a level: the one after the frontier; beyond the level count it stops at the last.
    EXPECT_EQ(ask("unlockLevel"), "Done");
    EXPECT_EQ(me()->getStars(20), 3);
    EXPECT_EQ(me()->getLastLevelCompleted(), 21);
    // 500 is cut to the 40 levels of the settings. That passes the roadblock at 30 and fills up to
    // 39, leaving 40 open without stars.
    EXPECT_EQ(ask("unlockLevel 500"), "Done");
    EXPECT_EQ(me()->getRoadblock(), 2);
    EXPECT_EQ(me()->getStars(39), 3);
    EXPECT_EQ(me()->getStars(40), 0);

    // The count goes on from 2 to 3, even though the settings list two roadblocks.
    EXPECT_EQ(ask("unlockRoadBlock"), "Done");
    EXPECT_EQ(me()->getRoadblock(), 3);
    EXPECT_EQ(ask("unlockAllLevels"), "Done");
}

TEST_F(DebugConsoleTest, MemoryIsShownInBytesAndMegabytes) {
    // Replaces the Java method behind the figure, a static one without arguments that returns a
    // long. 3 MB is 3,145,728 bytes and 512 KB is 524,288, together 3,670,016, which is 3.5 MB.
    java()
        .cls(host::java::DeviceHelper::className())
        .addStaticMethod("getMemory", "()J",
                         [](host::jvm::Call& call) { call.returnLong(3 * 1024 * 1024 + 512 * 1024); });
    EXPECT_EQ(ask("mem"), "Memory in use: 3,670,016 bytes (3.5 MB)");
}

TEST_F(DebugConsoleTest, TheLanguageIsStoredForTheNextStart) {
    EXPECT_EQ(ask("changeLanguage fr"), "Done");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("lang"), "fr");
    EXPECT_EQ(ask("changeLanguage"), "Done");
    // The default "unset" would come back if the key were missing, so this tells a stored value
    // from an absent one.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("lang", "unset"), "");
    const auto boxes = engine::getMessageBoxLog();
    // An assertion, because the lines below index both boxes.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].message, "New language set: fr\nYou should restart the game");
    EXPECT_EQ(boxes[0].title, "New language");
    EXPECT_EQ(boxes[1].message, "Language reset\nYou should restart the game");
}

TEST_F(DebugConsoleTest, ClearingDeletesThePlayersData) {
    me()->setStars(3, 2, true, false);
    EXPECT_EQ(ask("clearData"), "Done");
    // Looks in SQLite's own catalogue: the table itself must be gone, not just its rows.
    EXPECT_TRUE(rows("SELECT name FROM sqlite_master WHERE name = 'levels'").empty());
}

TEST_F(DebugConsoleTest, ABadArgumentIsAnsweredWithTheUsageLine) {
    struct Case {
        const char* line;
        const char* usage;
    };
    // An argument must be a whole number from end to end, so "2x", "1.5" and "0x2" are refused
    // where a number out of range would be clamped. Commands without arguments refuse any extra
    // word. The percent signs show that typed text is not read as a format.
    const Case cases[] = {
        {"win two", "Usage: win [stars | ]"},
        {"win 2 3", "Usage: win [stars | ]"},
        {"win 2x", "Usage: win [stars | ]"},
        {"win -", "Usage: win [stars | ]"},
        {"addLives 1.5", "Usage: addLives [lives | ]"},
        {"addBoosters 0x2", "Usage: addBoosters [type | ]"},
        {"unlockLevel %s%n", "Usage: unlockLevel [level | ]"},
        {"lose now", "Usage: lose"},
        {"mem all", "Usage: mem"},
        {"clearData please", "Usage: clearData"},
        {"changeLanguage xx", "Usage: changeLanguage [lang | ]"},
        {"changeLanguage %s%s%s", "Usage: changeLanguage [lang | ]"},
    };
    const int lives = me()->getLives();
    for (const Case& c : cases)
        EXPECT_EQ(ask(c.line), c.usage) << c.line;
    // A refused line must change nothing: no lives added, no language stored, no table dropped.
    EXPECT_EQ(me()->getLives(), lives);
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("lang"));
    EXPECT_FALSE(rows("SELECT name FROM sqlite_master WHERE name = 'levels'").empty());  // not cleared
    // The unknown name is echoed exactly as typed.
    EXPECT_EQ(ask("%s%n"), "Unknown command '%s%n'. Type 'help' for the list.");
}

TEST_F(DebugConsoleTest, ASilentClientNeverHoldsTheFrames) {
    // Two more clients beside the fixture's own: one sends nothing, the other half a line. Neither
    // may block the frame loop or keep the third from being answered.
    auto silent = connect();
    auto halfway = connect();
    ASSERT_TRUE(silent->isConnected());
    halfway->send("addLives 3");  // no line end: never run
    const int lives = me()->getLives();
    const auto frames = director()->getTotalFrames();
    for (int i = 0; i < 30; ++i)
        step();
    // Each step must have run its frame in spite of the two open connections.
    EXPECT_EQ(director()->getTotalFrames(), frames + 30);
    EXPECT_EQ(ask("changeLanguage de"), "Done");
    EXPECT_EQ(me()->getLives(), lives);
}

TEST(DebugConsoleFormat, AnswersAreCutAtTheBufferAndArgumentsAreNeverFormats) {
    // Three times the limit, so the cut is certain to happen. The result is one short of the limit
    // because the buffer's last place holds the terminating zero.
    const std::string huge(3 * DebugConsole::kMessageLimit, 'x');
    EXPECT_EQ(DebugConsole::formatMessage("%s", huge.c_str()).size(), DebugConsole::kMessageLimit - 1);
    EXPECT_EQ(DebugConsole::formatMessage("Failed: %s", "%n%s"), "Failed: %n%s");
}

// The application opens the console in a development build only.
class ConsoleOpeningTest : public moxiban::testing::EngineFixture {
protected:
    // The singletons go while the engine is still up, and the bundle id source is cleared so that
    // later tests do not inherit it.
    void TearDown() override {
        managers::DataManager::destroyInstance();
        gameUtils::ResolutionUtils::destroyInstance();
        gameUtils::EnvironmentUtils::getInstance()->setBundleIdSource(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(ConsoleOpeningTest, OnlyADevelopmentBuildListens) {
    moxiban::testing::BundledAssets assets;
    struct Case {
        const char* bundleId;
        bool listens;
    };
    for (const Case& c :
         {Case{"com.and.quorvane.tarvello", false}, Case{"com.and.quorvane.tarvello.dev", true}}) {
        // Declared before the application, so this Java world with the case's bundle id outlives
        // it in every round.
        moxiban::testing::JavaWorld java(
            [&](host::java::HostSettings& settings) { settings.bundleId = c.bundleId; });
        const int port = ConsoleClient::freePort();
        ASSERT_NE(port, 0);
        GameApplication application;
        application.setDebugConsolePort(port);
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        EXPECT_EQ(application.getDebugConsole() != nullptr, c.listens) << c.bundleId;
        // A real connection attempt, so a port left open would show even if the application
        // reported no console.
        EXPECT_EQ(ConsoleClient::canConnect(port), c.listens) << c.bundleId;
        if (c.listens) {
            // Closed at the end of this block, before the application and its console are
            // destroyed.
            ConsoleClient tester(port, [this] { step(); });
            EXPECT_EQ(tester.ask("unlockRoadBlock"), "Done");
        }
        // The next round launches another application, which must not find the data manager of
        // this one.
        managers::DataManager::destroyInstance();
    }
}

}  // namespace
