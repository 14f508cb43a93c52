/*
 * Keeps the running state of a level (moves, money, orders, customers) and decides when it ends.
 * `setGameData` and `resetGame` prepare the counters, the move and order methods change them and
 * announce each change, and `endGame` picks the closing event. Listeners run inside `send`, so the
 * level may already be over when it returns; `gameEnd_` keeps it from ending twice. Moves and
 * money are stored scrambled and must be read through `actualMoves` and `actualMoney`.
 */
#include "game/data/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerDataSave.h"
#include "game/data/UserData.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/StringUtils.h"

namespace managers {

namespace {

const LevelXMLReader& level() {
    return *LevelXMLReader::getInstance();
}

}  // namespace

GameManager* GameManager::getInstance() {
    static GameManager* instance = new GameManager();
    return instance;
}

GameManager::GameManager()
    : moves_(DataManager::ixor(0)), startMoves_(DataManager::ixor(0)), money_(DataManager::ixor(0)) {}

void GameManager::send(const std::string& name, void* payload) const {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, payload);
}

// For names marked `notification` in the event table, such as `disableBoard`; through `send` they
// would miss the notification centre's observers.
void GameManager::post(const std::string& name) const {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

int GameManager::actualMoves() const {
    return DataManager::ixor(moves_);
}

int GameManager::actualMoney() const {
    return DataManager::ixor(money_);
}

// With 10 customers and 8 that must be served, two may be lost (10 - 8 >= 2); the third makes this
// false.
bool GameManager::canServeCustomers() const {
    return allCustomers_ - level().mustServe >= lostCustomers_;
}

bool GameManager::orderCheck() const {
    return actualOrders_ >= allCustomers_ && canServeCustomers();
}

// Adds the money goal for the first star, which `endGame` itself does not test.
bool GameManager::isGameWin() const {
    return orderCheck() && actualMoney() >= level().getStarGoal(0);
}

// The starting moves are kept apart so that `resetGame` can restore them for another try.
void GameManager::setGameData(int moves, int customers) {
    moves_ = DataManager::ixor(moves);
    startMoves_ = DataManager::ixor(moves);
    allCustomers_ = customers;
}

void GameManager::resetGame() {
    // Both values are scrambled already, so a plain copy is right.
    moves_ = startMoves_;
    money_ = DataManager::ixor(0);
    actualOrders_ = 0;
    lostCustomers_ = 0;
    happyCustomers_ = 0;
    specialMixUsed = 0;
    chocolateCreated = 0;
    levelOver_ = false;
    gameEnd_ = false;
    lifeRefunded_ = false;
    endGameSaved_ = false;
    lifeTaken = false;
}

// Lifts only the end flags: moves, money and orders stay, so the same level can go on and end
// again.
void GameManager::resetGameMoves() {
    levelOver_ = false;
    gameEnd_ = false;
}

// The counts are a local copy whose address goes out as the payload, so listeners must not keep
// the pointer after the dispatch.
void GameManager::moveDone(std::map<int, int> counts) {
    // The life goes with the first move, not when the level is set up.
    if (!lifeTaken) {
        DataManager::getInstance()->getMe()->consumeLife(true);
        lifeTaken = true;
    }
    moves_ = DataManager::ixorAdd(moves_, -1);
    send(names.gameManagerSetMoves, &counts);
    // Listeners may have finished orders (and ended the level) during the dispatch.
    if (level().gameMode == 0 && actualMoves() <= 0 && !gameEnd_) endGame();
}

// A payment of 0 means the customer was lost, yet it still counts as an order. Payments of 50, 0
// and 30 give three orders, one lost customer and 80 money.
void GameManager::orderDone(int payment, int mood) {
    if (mood == 0) ++happyCustomers_;
    if (payment != 0) {
        auto* achievements = AchManager::getInstance();
        achievements->addPropertyValue("completeorders_150", 1, true);
        achievements->addPropertyValue("completeorders_300", 1, true);
        achievements->checkAchievements();
    } else {
        ++lostCustomers_;
    }
    money_ = DataManager::ixorAdd(money_, payment);
    send(names.gameManagerSetCoinsWithSound);
    send(names.gameManagerCheckStars);
    ++actualOrders_;
    send(names.gameManagerSetClients);
    send(names.gameManagerSetGoal);
    // Both tests read `gameEnd_` afresh, since a listener above or the first `endGame` may have
    // ended the level.
    if (actualOrders_ >= allCustomers_ && !gameEnd_) endGame();
    if (!canServeCustomers() && !gameEnd_) endGame();
}

// Counts no mood, loss or achievement and ends nothing; `checkEndGameMilkshake` makes the end test
// separately.
void GameManager::orderDoneGlass(int payment) {
    money_ = DataManager::ixorAdd(money_, payment);
    send(names.gameManagerSetCoinsWithSound);
    send(names.gameManagerCheckStars);
    ++actualOrders_;
    send(names.gameManagerSetClients);
    send(names.gameManagerSetGoal);
}

void GameManager::checkEndGameMilkshake() {
    if (gameEnd_) return;
    if (actualMoves() <= 0 || actualOrders_ >= allCustomers_) endGame();
}

void GameManager::addMoney(int amount) {
    money_ = DataManager::ixorAdd(money_, amount);
    send(names.gameManagerSetCoins);
    send(names.gameManagerCheckStars);
    send(names.gameManagerSetGoal);
}

// Clears the end flag so that `endGame` can act again once the extra moves are used up. No event
// is sent, unlike in `addMovesKitChen`.
void GameManager::addMoves(int moves) {
    gameEnd_ = false;
    moves_ = DataManager::ixorAdd(moves_, moves);
}

void GameManager::addMovesKitChen(int moves) {
    moves_ = DataManager::ixorAdd(moves_, moves);
    send(names.gameManagerSetMovesKitChen);
}

// The payload points at the parameter and is valid only during the dispatch.
void GameManager::activeBlender(int id) {
    send(names.activeBlender, &id);
}

void GameManager::activePowerUp(int id) {
    send(names.activePowerUp, &id);
}

void GameManager::endActivePowerUp() {
    send(names.endActivePowerUp);
}

void GameManager::consumeIngredient(int id, int count) {
    std::map<int, int> ingredient{{id, count}};
    send(names.consumeIngredient, &ingredient);
}

void GameManager::pauseGame(bool paused) {
    paused_ = paused;
    send(paused ? names.pauseGame : names.unpauseGame);
}

// The argument is ignored; the outcome comes from the counters.
void GameManager::endGame(bool /*result*/) {
    if (gameEnd_) return;
    // Set before anything is sent, so a listener that calls back into `endGame` returns at once.
    gameEnd_ = true;
    // Kept for `saveDataEndGame`, which uses this number even if the counter changes later.
    movesAtEnd_ = actualMoves();
    const std::string* event = &names.finishTilesFunction;
    if (!orderCheck()) {
        auto* achievements = AchManager::getInstance();
        achievements->addPropertyValue("lose_level_1", 1, false);
        achievements->checkAchievements();
        const std::string levelText = std::to_string(level().level);
        // Too many lost customers takes precedence; otherwise orders were still open, for example
        // when the moves ran out.
        if (!canServeCustomers()) {
            EventManager::getInstance()->triggerMissionFailed(levelText, false, "customersGone");
            event = &names.gameManagerEndCustomerLeft;
        } else {
            EventManager::getInstance()->triggerMissionFailed(levelText, false, "orderEnd");
            event = &names.gameManagerEnd;
        }
    }
    send(*event);
    // Set after the dispatch, so listeners to the closing event still find it false.
    levelOver_ = true;
    post(names.disableBoard);
    // Comes after the loss has been counted and checked, since the reset would otherwise come
    // before that check.
    AchManager::getInstance()->resetProperties("ingame");
}

void GameManager::saveDataEndGame() {
    // A second end event of the same level must not count its money into the total again.
    if (endGameSaved_) return;
    endGameSaved_ = true;
    const PlayerDataSave save;
    const LevelXMLReader& read = level();
    const int number = read.level;
    const int money = actualMoney();
    UserData* me = DataManager::getInstance()->getMe();

    if (money >= read.getStarGoal(0) && number == DataManager::getInstance()->getLastLevelCompleted())
        newLevelUnlocked = true;
    int stars = 0;
    // Goes down from the highest goal and stops at the first one reached. With goals of 100, 200
    // and 300, a money of 250 gives two stars; below 100 it stays 0 and no stars are stored.
    for (int goal = 2; goal >= 0 && stars == 0; --goal) {
        if (money >= read.getStarGoal(goal)) stars = goal + 1;
    }
    if (stars >= 1) me->setStars(number, stars, true, false);
    const std::string levelText = std::to_string(number);
    EventManager::getInstance()->triggerMissionComplete(levelText, false, stars, money);
    FBManager::getInstance()->sendAchievedLevel(number);
    // Makes up for the life `moveDone` took, once until the next `resetGame`.
    if (!lifeRefunded_) {
        me->addLife(false);
        lifeRefunded_ = true;
    }
    // Read before `setScore` below, because the sharing test needs the earlier score.
    const int best = me->getScore(number);
    me->setLastRetry(number, 0, true, false);
    me->setScore(number, money, true, true);

    auto* achievements = AchManager::getInstance();
    achievements->setPropertyValue("winlevel_1", 1, false);
    // The total is read after `setStars`, so this level's stars have been handed over first.
    achievements->setPropertyValue("receivestars_40", me->getStarsCount(), false);
    achievements->setPropertyValue("receivestars_80", me->getStarsCount(), false);
    achievements->setPropertyValue("finish_moveleft_1", movesAtEnd_, false);
    // Needs every customer served in mood 0, and a level from 10 on.
    if (happyCustomers_ == allCustomers_ && number > 9)
        achievements->setPropertyValue("winlevel_veryhappy_1", 1, false);
    achievements->checkAchievements();

    // Only a higher score is shared; equalling the earlier one ends here.
    if (best >= money) return;
    using gameUtils::StringUtils;
    std::string description = LocalizedString::getString("OG_BEAT_LEVEL");
    description = StringUtils::replaceString(description, "[STARS_NO]", std::to_string(stars));
    description = StringUtils::replaceString(description, "[MONEY]", std::to_string(money));
    description = StringUtils::replaceString(description, "[LEVEL]", levelText);
    description = StringUtils::replaceString(
        description, "[STARS]",
        stars == 1 ? LocalizedString::getString("STAR_SINGULAR") : LocalizedString::getString("STAR_PLURAL"));
    const std::string title = LocalizedString::getString("PREGAME_POPUP_TITLE_LEVEL") + " " + levelText;
    FBManager::getInstance()->shareOpenGraph("complete", "level", title, description, "", "");
}

// A request for 5 stars is clamped to 3 and sets the money to exactly goal 2.
void GameManager::winCheat(int stars) {
    const int clamped = std::clamp(stars, 1, 3);
    money_ = DataManager::ixor(level().getStarGoal(clamped - 1));
    happyCustomers_ = allCustomers_;
    actualOrders_ = allCustomers_;
    moves_ = DataManager::ixor(0);
    endGame();
    // Must follow `endGame`, which posts `disableBoard`.
    post(names.activateBoard);
}

// One short of the first star's goal, so `isGameWin` is false whatever the orders.
void GameManager::loseCheat() {
    money_ = DataManager::ixor(level().getStarGoal(0) - 1);
    endGame();
}

// Leaves one move, so in game mode 0 the next `moveDone` reaches 0 and ends the level.
void GameManager::removeMovesCheat() {
    moves_ = DataManager::ixor(1);
}

}  // namespace managers
