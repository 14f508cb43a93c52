/*
 * Answers the online facades by reading the singletons afresh on each call: the player's record
 * for progress and lives, the level file and the game manager for the level in play. No copy is
 * kept, and addBoosters is the one method that changes the record.
 */
#include "game/data/PlayerRecordState.h"

#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"

namespace {

UserData& me() {
    return *managers::DataManager::getInstance()->getMe();
}

}  // namespace

managers::PlayerState::Player PlayerRecordState::player() const {
    Player player;
    player.friends = managers::DataManager::getInstance()->getFriendsWithoutMeCount();
    // This is the first level without stars: with stars on levels 1 to 3 it is 4.
    player.lastLevel = me().getLastLevelCompleted();
    player.lives = me().getLives();
    for (size_t i = 0; i < kReportedBoosters.size(); ++i)
        player.boosters[i] = me().getBooster(kReportedBoosters[i]);
    return player;
}

managers::PlayerState::Level PlayerRecordState::level() const {
    const LevelXMLReader& file = *LevelXMLReader::getInstance();
    const auto* game = managers::GameManager::getInstance();
    Level level;
    level.moves = file.moves;
    level.customers = static_cast<int>(file.customers.size());
    level.firstGoal = file.getStarGoal(0);
    level.movesUsed = file.moves - game->actualMoves();
    level.money = game->actualMoney();
    level.ordersDone = game->ordersDone();
    level.ordersProcessed = game->actualOrders();
    return level;
}

managers::PlayerState::Lives PlayerRecordState::lives() const {
    // The braces fill Lives by position, so this order must follow its fields.
    return {me().getLives(), me().getMaxLives(), me().getSecondsPerLife(), me().getSecondsNextLive()};
}

int PlayerRecordState::lastRetry(int level) const {
    return me().getLastRetry(level);
}

bool PlayerRecordState::isSpender() const {
    return me().isSpender() != 0;
}

bool PlayerRecordState::isLevelEnded() const {
    const auto* game = managers::GameManager::getInstance();
    // Outside a level the answer is false without asking isGameEnd.
    return game->inLevel && game->isGameEnd();
}

void PlayerRecordState::addBoosters(int id, int count) {
    me().addBoosterAmount(id, count, true, true);
}
