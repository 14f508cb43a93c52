#pragma once

#include <map>

#include "game/events/GameEventNames.h"

namespace managers {

// The state of the level being played and the point where it ends. The board reports each move's
// food counts, the customer and glass areas finished orders, the money effects money and kitchen
// fever moves; the level's end is decided by fixed rules and announced by the shared events.
class GameManager {
public:
    static GameManager* getInstance();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Flags shared by the map, the popups and the level scene.
    bool inputEnabled = true;
    bool settingsEnabled = true;
    bool newLevelUnlocked = false;
    bool showRoadblockAnimation = true;
    bool lifeTaken = false;
    bool inLevel = false;
    int specialMixUsed = 0;
    int openedRoadblock = 0;
    // Chocolate tiles dealt in this level (the board deals no more at the level's limit).
    int chocolateCreated = 0;

    const GameEventNames names;

    // Moves left, money earned (both unscrambled).
    int actualMoves() const;
    int actualMoney() const;
    int actualOrders() const { return actualOrders_; }
    int allCustomers() const { return allCustomers_; }
    int getMovesAtEnd() const { return movesAtEnd_; }
    int getLostCustomers() const { return lostCustomers_; }
    int getHappyCustomers() const { return happyCustomers_; }
    bool isPaused() const { return paused_; }
    bool isLifeRefunded() const { return lifeRefunded_; }
    // Orders served (finished and not lost).
    int ordersDone() const { return actualOrders_ - lostCustomers_; }
    // Not too many customers lost for the level's "mustServe".
    bool canServeCustomers() const;
    // Every customer finished and not too many lost.
    bool orderCheck() const;
    // Every customer finished, not too many lost, and the money of one star earned.
    bool isGameWin() const;
    bool checkMoneyEarned() const { return isGameWin(); }
    bool isGameEnd() const { return gameEnd_; }
    // The end event was sent (the board stays locked from then on).
    bool gameWin() const { return levelOver_; }

    void setGameData(int moves, int customers);
    void resetGame();
    // Play resumes after bought moves.
    void resetGameMoves();

    // A move's food counts, taken as the payload of "gameManagerSetMoves" (the caller's own copy).
    void moveDone(std::map<int, int> counts);
    void orderDone(int payment, int mood);
    void orderDoneGlass(int payment);
    void checkEndGameMilkshake();
    void addMoney(int amount);
    void addMoves(int moves);
    void addMovesKitChen(int moves);
    void activeBlender(int id);
    void activePowerUp(int id);
    void endActivePowerUp();
    void consumeIngredient(int id, int count);
    void pauseGame(bool paused);
    // Ends the level once until moves are added; the argument is not used.
    void endGame(bool result = false);
    // Records a won level: stars and score, the retry count, the life back, the achievement
    // properties and the reports. Once per level: later calls until `resetGame` do nothing.
    void saveDataEndGame();
    bool isEndGameSaved() const { return endGameSaved_; }

    // Debug aids.
    void winCheat(int stars);
    void loseCheat();
    void removeMovesCheat();

private:
    GameManager();
    ~GameManager() = default;

    void send(const std::string& name, void* payload = nullptr) const;
    void post(const std::string& name) const;

    int actualOrders_ = 0;
    int moves_;
    int startMoves_;
    int money_;
    int movesAtEnd_ = 0;
    int allCustomers_ = 0;
    int lostCustomers_ = 0;
    int happyCustomers_ = 0;
    bool levelOver_ = false;
    bool gameEnd_ = false;
    bool paused_ = false;
    bool lifeRefunded_ = false;
    bool endGameSaved_ = false;
};

}  // namespace managers
