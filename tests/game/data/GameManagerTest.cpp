/*
 * Checks the rules of a level in GameManager through the events they send. The fixture writes a
 * one-cell level to a temporary search path, loads it and hands its totals to the manager, while a
 * Recorder listens to every shared event name and logs arrivals in order. Tests then make moves,
 * finish or lose orders, and compare the log, the counters and the money. The manager, level
 * reader and player data are singletons, so the fixture resets state between tests. The last two
 * tests compare the name tables themselves.
 */
#include "game/data/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "support/PlayerDataFixture.h"
#include "support/TempSearchPath.h"

namespace managers {
namespace {

// A fixed clock value, so that the number of lives derived from it is the same on every run.
constexpr std::int64_t kNow = 2'000'000;

// What arrived, in order: the name and whether it came as a notification.
struct Arrival {
    std::string name;
    bool notification;
    // Compares both members, so an expected arrival must match in mechanism as well as in name.
    bool operator==(const Arrival& other) const = default;
};

// Listens to every shared name on both mechanisms and records what arrives.
class Recorder : public engine::Ref {
public:
    // Subscribes twice for each name in the manager's table, so an event sent by the wrong
    // mechanism is still recorded and can be told apart by its flag. The lambdas copy the name
    // because the loop's string is gone by the time they run.
    Recorder() {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const auto& named : GameManager::getInstance()->names.inOrder()) {
            const std::string name = *named.name;
            listeners_.push_back(
                dispatcher->addCustomEventListener(name, [this, name](engine::EventCustom* event) {
                    // The arrival is logged before the hook runs. Events that the hook itself
                    // causes therefore appear after the one that triggered it.
                    arrivals.push_back({name, false});
                    if (auto it = onCustom.find(name); it != onCustom.end()) it->second(event);
                }));
            engine::NotificationCenter::getInstance()->addObserver(
                this,
                [this, name](engine::Ref*) {
                    arrivals.push_back({name, true});
                },
                name, nullptr);
        }
    }
    // Both kinds of subscription captured this, so both must be undone before the object goes;
    // otherwise the next event would call into freed memory.
    ~Recorder() override {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (auto* listener : listeners_)
            dispatcher->removeEventListener(listener);
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& a : arrivals)
            out.push_back(a.name);
        return out;
    }
    // Counts both mechanisms together, so a name delivered once on each would give 2.
    size_t count(const std::string& name) const {
        return static_cast<size_t>(std::count_if(arrivals.begin(), arrivals.end(),
                                                 [&](const Arrival& a) { return a.name == name; }));
    }
    // The end events sent so far.
    std::vector<std::string> ends() const {
        std::vector<std::string> out;
        for (const auto& a : arrivals) {
            if (a.name == "gameManagerEnd" || a.name == "gameManagerEndCustomerLeft" ||
                a.name == "finishTilesFunction") {
                out.push_back(a.name);
            }
        }
        return out;
    }

    std::vector<Arrival> arrivals;
    // Hooks by event name, run while the event is being dispatched. They let a test read the
    // payload or call the manager in the middle of an operation. Notifications do not reach them.
    std::map<std::string, std::function<void(engine::EventCustom*)>> onCustom;

private:
    // Kept because the dispatcher removes a listener by its pointer.
    std::vector<engine::EventListenerCustom*> listeners_;
};

class GameManagerTest : public moxiban::testing::PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        auto* data = DataManager::getInstance();
        data->setCurrentTimeStamp(kNow, true);
        // Lives are set as a point on the clock and not as a count. With the clock at kNow, this
        // value reads back as five lives.
        data->getMe()->setLives(kNow - 6000);
        gm->resetGame();
        // Created after the reset, so whatever the reset sends is not in the log when a test
        // starts.
        recorder = new Recorder();
    }
    void TearDown() override {
        // The recorder goes first. Its hooks may refer to locals of a test body that has already
        // returned, so no event from the resets below may reach it.
        recorder->release();
        engine::AutoreleasePool::getInstance().clear();
        gm->resetGame();
        gm->setGameData(0, 0);
        LevelXMLReader::getInstance()->level = -1;
        PlayerDataFixture::TearDown();
    }

    // Loads a level with `customers` customers and starts it with `moves` moves.
    void startLevel(int moves, int customers, int mustServe, int gameMode = 0) {
        std::string orders;
        for (int i = 0; i < customers; ++i)
            orders += "<c id=\"" + std::to_string(i) + "\" movesToSpawn=\"0\" products=\"18|3\"/>";
        const std::string cells = "<cell id=\"0_0\" ingredient=\"-1\" obstacle=\"0\"/>";
        paths.write("levels/level_21.xml", "<level moves=\"" + std::to_string(moves) +
                                               "\" movesToChange=\"5\" tilePayment=\"1\" orderPayment=\"10\" "
                                               "bkgrd=\"0\" stars=\"100,200,300\" "
                                               "products=\"0,1,18\" boosters=\"\" gameMode=\"" +
                                               std::to_string(gameMode) +
                                               "\"><obstaclePercents/><customers random=\"0\" mustServe=\"" +
                                               std::to_string(mustServe) + "\">" + orders +
                                               "</customers><board>" + cells + "</board></level>");
        auto* level = LevelXMLReader::getInstance();
        // The same level number is used with new contents each time, so the reader's current
        // number is cleared before loading.
        level->level = -1;
        level->load(21);
        // A failed assertion leaves only this helper, not the calling test, which would then go on
        // without a started level.
        ASSERT_TRUE(level->isPlayable());
        gm->setGameData(level->moves,
                        static_cast<int>(gameMode == 0 ? level->customers.size() : level->glasses.size()));
    }

    // Makes n moves that all carry the same map. Listeners to gameManagerSetMoves receive such a
    // map as their payload.
    void moves(int n) {
        for (int i = 0; i < n; ++i)
            gm->moveDone({{0, 3}});
    }

    moxiban::testing::TempSearchPath paths;
    // The one shared instance, so its state carries over to the next test unless TearDown resets
    // it.
    GameManager* gm = GameManager::getInstance();
    Recorder* recorder = nullptr;
};

// The life is taken by the first move and not by loading. The count goes from 5 to 4, stays there
// for three more moves, and drops to 3 only after a reset has cleared lifeTaken.
TEST_F(GameManagerTest, TheFirstMoveOfALevelTakesOneLife) {
    startLevel(10, 3, 3);
    UserData* me = DataManager::getInstance()->getMe();
    ASSERT_EQ(me->getLives(), 5);
    moves(1);
    EXPECT_TRUE(gm->lifeTaken);
    EXPECT_EQ(me->getLives(), 4);
    moves(3);
    EXPECT_EQ(me->getLives(), 4);
    gm->resetGame();
    EXPECT_FALSE(gm->lifeTaken);
    // The reset restores the ten moves given at the start, so a level can be replayed without
    // loading it again.
    EXPECT_EQ(gm->actualMoves(), 10);
    moves(1);
    EXPECT_EQ(me->getLives(), 3);
}

TEST_F(GameManagerTest, RunningOutOfMovesWithCustomersWaitingEndsAfterTheLastMove) {
    startLevel(10, 3, 3);
    moves(9);
    EXPECT_TRUE(recorder->ends().empty());
    EXPECT_FALSE(gm->isGameEnd());
    moves(1);
    EXPECT_EQ(recorder->ends(), (std::vector<std::string>{"gameManagerEnd"}));
    EXPECT_EQ(gm->actualMoves(), 0);
    EXPECT_EQ(gm->getMovesAtEnd(), 0);
    EXPECT_TRUE(gm->isGameEnd());
    // True here with no moves left and no order finished, while another test sees false with ten
    // moves left. It must not be read as a check that the customers were served.
    EXPECT_TRUE(gm->gameWin());
    // The board is locked after the end event's listeners ran.
    const auto& last = recorder->arrivals;
    // Guards the index below: with fewer than two arrivals, size() - 2 would wrap around.
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(last[last.size() - 2], (Arrival{"gameManagerEnd", false}));
    EXPECT_EQ(last.back(), (Arrival{"disableBoard", true}));
    // The last move still sends its own moves event before the level ends.
    EXPECT_EQ(recorder->count("gameManagerSetMoves"), 10u);
}

TEST_F(GameManagerTest, LosingTooManyCustomersEndsAtOnce) {
    const struct {
        int customers;
        int mustServe;
        int lostBeforeEnd;  // 0: losses never end the level
    } cases[] = {{5, 4, 2}, {5, 5, 1}, {5, 0, 0}, {3, 2, 2}};
    for (const auto& c : cases) {
        gm->resetGame();
        recorder->arrivals.clear();
        startLevel(20, c.customers, c.mustServe);
        moves(2);
        int lost = 0;
        // The second condition stops the loop when losses never end the level.
        while (recorder->ends().empty() && lost < c.customers) {
            gm->orderDone(0, 4);
            ++lost;
        }
        if (c.lostBeforeEnd == 0) {
            // Every customer left, none needed: the level goes on to its end of tiles.
            EXPECT_EQ(recorder->ends(), (std::vector<std::string>{"finishTilesFunction"}))
                << c.customers << "/" << c.mustServe;
            continue;
        }
        EXPECT_EQ(lost, c.lostBeforeEnd) << c.customers << "/" << c.mustServe;
        EXPECT_EQ(recorder->ends(), (std::vector<std::string>{"gameManagerEndCustomerLeft"}));
        // Two of the twenty moves were used; losing customers costs none.
        EXPECT_EQ(gm->getMovesAtEnd(), 18);
        EXPECT_FALSE(gm->canServeCustomers());
    }
}

// Pins the order inside a move: the counter drops, the event goes out, and only then is the
// out-of-moves rule applied. The hook finishes the second of two orders when the counter is
// already 0, so the level ends as complete and gameManagerEnd is not sent.
TEST_F(GameManagerTest, AnOrderFinishedDuringTheMovesEventEndsTheLevelOnceBeforeTheMovesRule) {
    startLevel(3, 2, 2);
    gm->orderDone(15, 0);
    recorder->onCustom["gameManagerSetMoves"] = [this](engine::EventCustom* event) {
        // The payload is an untyped pointer, so the cast must name exactly the type that the
        // sender passes.
        auto* counts = static_cast<std::map<int, int>*>(event->getUserData());
        ASSERT_NE(counts, nullptr);
        EXPECT_EQ(counts->at(0), 3);
        if (gm->actualMoves() == 0) gm->orderDone(12, 1);
    };
    moves(3);
    EXPECT_EQ(recorder->ends(), (std::vector<std::string>{"finishTilesFunction"}));
    EXPECT_EQ(gm->actualOrders(), 2);
    EXPECT_EQ(gm->ordersDone(), 2);
    EXPECT_EQ(gm->getHappyCustomers(), 1);
    // Both payments count, 15 before the moves and 12 from inside the hook.
    EXPECT_EQ(gm->actualMoney(), 27);
}

// In mode 1 neither running out of moves nor finishing the last order ends the level. The counter
// may even pass below zero, here 2 - 4 = -2, until checkEndGameMilkshake decides.
TEST_F(GameManagerTest, MilkshakeLevelsEndOnlyThroughTheirOwnCheck) {
    startLevel(2, 2, 2, 1);
    moves(4);
    EXPECT_TRUE(recorder->ends().empty());
    EXPECT_EQ(gm->actualMoves(), -2);
    gm->checkEndGameMilkshake();
    EXPECT_EQ(recorder->ends(), (std::vector<std::string>{"gameManagerEnd"}));

    gm->resetGame();
    recorder->arrivals.clear();
    startLevel(10, 2, 2, 1);
    gm->orderDoneGlass(30);
    gm->orderDoneGlass(30);
    EXPECT_TRUE(recorder->ends().empty());
    // Each finished glass sends the same four events. The list also shows that starting the level
    // sent nothing, since the log was cleared before it.
    EXPECT_EQ(recorder->names(),
              (std::vector<std::string>{"gameManagerSetCoinsWithSound", "gameManagerCheckStars",
                                        "gameManagerSetClients", "gameManagerSetGoal",
                                        "gameManagerSetCoinsWithSound", "gameManagerCheckStars",
                                        "gameManagerSetClients", "gameManagerSetGoal"}));
    gm->checkEndGameMilkshake();
    EXPECT_EQ(recorder->ends(), (std::vector<std::string>{"finishTilesFunction"}));
    EXPECT_EQ(gm->actualMoney(), 60);
}

TEST_F(GameManagerTest, TheEndIsSentOnceUntilMovesAreAdded) {
    startLevel(10, 3, 3);
    // Registered before the end so that the hook can see it change: the property is 1 while the
    // end event is out and back at 0 once endGame has returned.
    AchManager::getInstance()->addProperty("lose_level_1", 0, AchProperty::atLeast, 1)->addTag("ingame");
    recorder->onCustom["gameManagerEnd"] = [this](engine::EventCustom*) {
        EXPECT_TRUE(gm->isGameEnd());
        EXPECT_FALSE(gm->gameWin());
        EXPECT_EQ(gm->getMovesAtEnd(), gm->actualMoves());
        EXPECT_EQ(AchManager::getInstance()->getPropertyValue("lose_level_1"), 1);
    };
    gm->endGame();
    // The second call finds the level already ended and sends nothing, neither the end event nor
    // another board lock.
    gm->endGame();
    EXPECT_EQ(recorder->ends(), (std::vector<std::string>{"gameManagerEnd"}));
    EXPECT_EQ(recorder->count("disableBoard"), 1u);
    EXPECT_EQ(AchManager::getInstance()->getPropertyValue("lose_level_1"), 0);

    // Adding moves reopens the level, 10 + 5 = 15, and so allows one more end event.
    gm->addMoves(5);
    EXPECT_FALSE(gm->isGameEnd());
    EXPECT_EQ(gm->actualMoves(), 15);
    gm->resetGameMoves();
    EXPECT_FALSE(gm->gameWin());
    gm->endGame();
    EXPECT_EQ(recorder->ends(), (std::vector<std::string>{"gameManagerEnd", "gameManagerEnd"}));
}

TEST_F(GameManagerTest, CheatsSetTheMoneyOfTheirStars) {
    const struct {
        int stars;
        int money;
        const char* end;
    } cases[] = {{5, 300, "finishTilesFunction"},
                 {3, 300, "finishTilesFunction"},
                 {2, 200, "finishTilesFunction"},
                 {0, 100, "finishTilesFunction"},
                 {-4, 100, "finishTilesFunction"}};
    for (const auto& c : cases) {
        gm->resetGame();
        recorder->arrivals.clear();
        startLevel(10, 4, 4);
        gm->winCheat(c.stars);
        EXPECT_EQ(gm->actualMoney(), c.money) << c.stars;
        EXPECT_EQ(gm->actualMoves(), 0);
        EXPECT_EQ(gm->actualOrders(), 4);
        EXPECT_EQ(gm->getHappyCustomers(), 4);
        EXPECT_TRUE(gm->isGameWin());
        EXPECT_EQ(recorder->ends(), (std::vector<std::string>{c.end}));
        ASSERT_FALSE(recorder->arrivals.empty());
        // The board is unlocked last, after the end event.
        EXPECT_EQ(recorder->arrivals.back(), (Arrival{"activateBoard", true}));
    }

    gm->resetGame();
    recorder->arrivals.clear();
    startLevel(10, 4, 4);
    gm->loseCheat();
    // One below the first star limit of 100, so the level earns no star.
    EXPECT_EQ(gm->actualMoney(), 99);
    EXPECT_EQ(recorder->ends(), (std::vector<std::string>{"gameManagerEnd"}));
    gm->resetGame();
    gm->removeMovesCheat();
    EXPECT_EQ(gm->actualMoves(), 1);
}

TEST_F(GameManagerTest, PlayOperationsSendTheirEventsAndPayloads) {
    startLevel(10, 3, 3);
    // Start values that the test never sends, so a missing event fails the checks. A start value
    // of -1 would not do, because -1 is itself sent as a power-up.
    int blender = -99, powerUp = -99;
    std::map<int, int> ingredient;
    recorder->onCustom["activeBlender"] = [&](engine::EventCustom* e) {
        blender = *static_cast<int*>(e->getUserData());
    };
    recorder->onCustom["activePowerUp"] = [&](engine::EventCustom* e) {
        powerUp = *static_cast<int*>(e->getUserData());
    };
    recorder->onCustom["consumeIngredient"] = [&](engine::EventCustom* e) {
        ingredient = *static_cast<std::map<int, int>*>(e->getUserData());
    };
    gm->addMoney(7);
    // The argument is added to the move counter, so -1 turns 10 into 9. It sends its own event
    // instead of gameManagerSetMoves.
    gm->addMovesKitChen(-1);
    gm->activeBlender(3);
    gm->activePowerUp(-1);
    gm->endActivePowerUp();
    gm->consumeIngredient(18, 1);
    gm->pauseGame(true);
    EXPECT_TRUE(gm->isPaused());
    gm->pauseGame(false);
    EXPECT_EQ(recorder->names(), (std::vector<std::string>{
                                     "gameManagerSetCoins", "gameManagerCheckStars", "gameManagerSetGoal",
                                     "gameManagerSetMovesKitChen", "activeBlender", "activePowerUp",
                                     "endActivePowerUp", "consumeIngredient", "pauseGame", "unpauseGame"}));
    EXPECT_EQ(blender, 3);
    EXPECT_EQ(powerUp, -1);
    EXPECT_EQ(ingredient, (std::map<int, int>{{18, 1}}));
    EXPECT_EQ(gm->actualMoney(), 7);
    EXPECT_EQ(gm->actualMoves(), 9);
    EXPECT_FALSE(gm->isGameWin());
}

// Runs a wide range of operations, then holds each arrival against the kind declared for its name
// in the table.
TEST_F(GameManagerTest, EveryNameArrivesOnlyByItsOwnMechanism) {
    startLevel(3, 2, 1);
    gm->addMoney(1);
    gm->addMovesKitChen(0);
    gm->activeBlender(0);
    gm->activePowerUp(1);
    gm->endActivePowerUp();
    gm->consumeIngredient(18, 2);
    gm->pauseGame(true);
    gm->pauseGame(false);
    gm->orderDone(0, 4);
    // With two customers and one required, the first loss is allowed and this one ends the level;
    // addMoves then reopens it for the rest of the run.
    gm->orderDone(0, 4);
    gm->addMoves(3);
    gm->resetGameMoves();
    moves(6);
    gm->winCheat(3);
    std::map<std::string, EventKind> kinds;
    for (const auto& named : gm->names.inOrder())
        kinds[*named.name] = named.kind;
    ASSERT_FALSE(recorder->arrivals.empty());
    for (const auto& arrival : recorder->arrivals) {
        // The lookup cannot miss, because the recorder subscribed to names from this same table.
        const EventKind kind = kinds.at(arrival.name);
        EXPECT_NE(kind, EventKind::unsent) << arrival.name;
        EXPECT_EQ(arrival.notification, kind == EventKind::notification) << arrival.name;
    }
    EXPECT_EQ(recorder->count("gameManagerMoveDone"), 0u);
    // Declared as a custom event, yet none of the operations above sends it.
    EXPECT_EQ(recorder->count("kitchenFeverState"), 0u);
}

// Names are compared letter for letter, odd spellings included, together with their position and
// kind. A change to the table needs the same change here.
TEST(GameEventNames, TheFiftySixNamesInTheirOrder) {
    using K = EventKind;
    const std::vector<std::pair<std::string, K>> expected = {
        {"gameManagerEnd", K::custom},
        {"gameManagerEndCustomerLeft", K::custom},
        {"gameManagerSetMoves", K::custom},
        {"gameManagerSetMovesKitChen", K::custom},
        {"gameManagerCheckStars", K::custom},
        {"gameManagerSetCoins", K::custom},
        {"gameManagerSetCoinsWithSound", K::custom},
        {"gameManagerSetGoal", K::custom},
        {"gameManagerSetClients", K::custom},
        {"gameManagerMoveDone", K::unsent},
        {"levelComplete", K::custom},
        {"kitchenFeverState", K::custom},
        {"finishTilesFunction", K::custom},
        {"levelReadyGo", K::custom},
        {"activateBoard", K::notification},
        {"endPopUpAnimation", K::notification},
        {"showPopUpAnimation", K::notification},
        {"showYouLosePopUpAnimation", K::custom},
        {"disableBoard", K::notification},
        {"showVOTexts", K::custom},
        {"coffeeComboRun", K::custom},
        {"cinnamonComboRun", K::custom},
        {"pauseGame", K::custom},
        {"pauseGameEnd", K::custom},
        {"pauseGameReturn", K::custom},
        {"unpauseGame", K::custom},
        {"totalPauseGame", K::custom},
        {"totalUnPauseGame", K::custom},
        {"addMoreMoves", K::custom},
        {"activateLastMap", K::custom},
        {"activateLivesMap", K::custom},
        {"activateRoadblockMap", K::custom},
        {"activateMoreFriendsMap", K::custom},
        {"deactivateExitSettingMap", K::custom},
        {"activateExitSettingMap", K::custom},
        {"changeMessagesMap", K::custom},
        {"updateMessagesMap", K::custom},
        {"reactivateMessagesMap", K::custom},
        {"reactivatePregameButtons", K::custom},
        {"deactivatePregameButtons", K::custom},
        {"refreshMap", K::custom},
        {"levelIntro", K::custom},
        {"openInvite", K::custom},
        {"openAsk", K::custom},
        {"openDownload", K::custom},
        {"openStorage", K::custom},
        {"openIsDownloading", K::custom},
        {"checkVideoBooster", K::custom},
        {"doneVideoBooster", K::custom},
        {"didEnterBakcground", K::custom},
        {"willEnterForeground", K::custom},
        {"consumeIngredient", K::custom},
        {"activeBlender", K::custom},
        {"activePowerUp", K::custom},
        {"endActivePowerUp", K::custom},
        {"backButton", K::custom},
    };
    const auto names = GameManager::getInstance()->names.inOrder();
    // Both sizes are asserted before the loop, which uses one index for both lists.
    ASSERT_EQ(names.size(), 56u);
    ASSERT_EQ(expected.size(), 56u);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(*names[i].name, expected[i].first) << i + 1;
        EXPECT_EQ(names[i].kind, expected[i].second) << expected[i].first;
    }
}

TEST(GameEventNames, TheDataManagersEightNamesInTheirOrder) {
    const std::vector<std::string> expected = {
        "data_change",           "data_change_lifes", "data_change_boosters", "data_change_powers",
        "data_change_magicfood", "booster_change",    "powers_change",        "lifes_change"};
    const auto names = DataManager::getInstance()->names.inOrder();
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(*names[i].name, expected[i]) << i;
    // The last name, lifes_change, is in the table but marked as one that is not sent.
    EXPECT_EQ(names.back().kind, EventKind::unsent);
}

}  // namespace
}  // namespace managers
