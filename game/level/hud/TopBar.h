#pragma once

#include <array>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}
class ClientCounter;
class LevelComplete;
class Money;
class MovesCounter;
class Pause;
class ReadyGo;
class Stars;

// The level's heads-up display on the top-bar node (tag 10016 of the level layout): moves, orders,
// money with the next goal, the three stars and the pause button, plus the captions that open and
// end the level, which are added to the top bar's parent. The level scene calls `start` once,
// `update` every frame while the level runs, and one operation per game-manager event.
class TopBar : public engine::Ref {
public:
    static constexpr int kMovesTag = 10004;
    static constexpr int kOrdersTag = 10008;
    static constexpr int kPauseTag = 10010;
    static constexpr int kStar1Tag = 10011;
    static constexpr int kStar2Tag = 10012;
    static constexpr int kStar3Tag = 10013;
    static constexpr int kMoneyTag = 10014;
    static constexpr int kGoalTag = 10015;

    static TopBar* createWithUI(engine::Node* node);
    ~TopBar() override;
    bool initWithUI(engine::Node* node);

    // Level start: money, goal, moves (no animation) and orders.
    void start();
    // "gameManagerSetMoves" and after bought moves (false); `noAnimation` only sets the number.
    void setMoves(bool noAnimation);
    // "gameManagerSetMovesKitChen".
    void setMovesKF();
    // "gameManagerSetCoins" (false), "gameManagerSetCoinsWithSound" (true).
    void setCoinsLabel(bool withSound);
    // "gameManagerCheckStars": lights a star for each money goal reached.
    void checkStartsByMoney();
    // "gameManagerSetGoal": the next goal not yet reached (goal 3 once all are).
    void setGoalLabel();
    // "gameManagerSetClients".
    void setClientLabel();
    // "levelComplete".
    void playLevelComplete();
    // The level scene's customer-left ending.
    void playCustomerLeft();
    // "levelReadyGo".
    void playReadyGo();
    // "unpauseGame" (true); "pauseGame" while input is enabled (false); the level's end (false).
    void pauseEnable(bool enabled);
    void setStars(int n);
    void update(float dt);

    MovesCounter* getMovesCounter() const { return moves_.get(); }
    ClientCounter* getClientCounter() const { return clients_.get(); }
    Money* getMoney() const { return money_.get(); }
    Pause* getPause() const { return pause_.get(); }
    Stars* getStars() const { return stars_.get(); }
    LevelComplete* getLevelComplete() const { return levelComplete_.get(); }
    ReadyGo* getReadyGo() const { return readyGo_.get(); }

private:
    TopBar() = default;
    // The level's three money goals, read when the bar is made and at the level's start: the money
    // events of every coin compare with them.
    void readGoals();

    engine::RefPtr<MovesCounter> moves_;
    engine::RefPtr<ClientCounter> clients_;
    engine::RefPtr<Pause> pause_;
    engine::RefPtr<Stars> stars_;
    engine::RefPtr<Money> money_;
    engine::RefPtr<LevelComplete> levelComplete_;
    engine::RefPtr<ReadyGo> readyGo_;
    std::array<int, 3> goals_{};
};
