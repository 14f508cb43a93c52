/*
 * Builds the parts of the level's display and feeds them from the game manager's current totals.
 * The operations take few arguments: each reads moves, money or orders afresh and passes them to
 * the part that shows them. The three goals are kept in goals_ and shared by the star check and
 * the goal label, so they must be read before either is used.
 */
#include "game/level/hud/TopBar.h"

#include <string>

#include "engine/scene/Node.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/GameManager.h"
#include "game/level/hud/ClientCounter.h"
#include "game/level/hud/LevelComplete.h"
#include "game/level/hud/Money.h"
#include "game/level/hud/MovesCounter.h"
#include "game/level/hud/Pause.h"
#include "game/level/hud/ReadyGo.h"
#include "game/level/hud/Stars.h"
#include "game/ui/LayoutParts.h"

namespace {

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

}  // namespace

TopBar* TopBar::createWithUI(engine::Node* node) {
    return initOrNull(new TopBar(), node);
}

TopBar::~TopBar() = default;

bool TopBar::initWithUI(engine::Node* node) {
    if (!node) return false;
    readGoals();
    auto part = [node](int tag) { return LayoutParts::child(node, tag); };
    // The chain stops at the first part that fails, and the whole bar then fails. The two captions
    // go on the bar's parent, so the node must already be attached to one when this runs.
    return keep(moves_, MovesCounter::createWithUI(part(kMovesTag))) &&
           keep(clients_, ClientCounter::createWithUI(part(kOrdersTag))) &&
           keep(pause_, Pause::createWithUI(part(kPauseTag))) &&
           keep(stars_, Stars::createWithUI(part(kStar1Tag), part(kStar2Tag), part(kStar3Tag))) &&
           keep(money_, Money::createWithUI(part(kMoneyTag), part(kGoalTag))) &&
           keep(levelComplete_, LevelComplete::createWithUI(node->getParent())) &&
           keep(readyGo_, ReadyGo::createWithUI(node->getParent()));
}

void TopBar::readGoals() {
    const LevelXMLReader* level = LevelXMLReader::getInstance();
    for (size_t k = 0; k < goals_.size(); ++k)
        goals_[k] = level->getStarGoal(static_cast<int>(k));
}

void TopBar::start() {
    // The goals come first because setGoalLabel below compares the money with them.
    readGoals();
    setCoinsLabel(false);
    setGoalLabel();
    setMoves(false);
    setClientLabel();
}

void TopBar::setMoves(bool noAnimation) {
    const int left = game()->actualMoves();
    // A count equal to the level's full allowance is set without animation even when one is
    // allowed. With 20 moves, 20 left is simply written and 19 left is animated; this is how start
    // gets a still number while passing false.
    if (!noAnimation && left != LevelXMLReader::getInstance()->moves) {
        moves_->setMovesNumber(left);
    } else {
        moves_->setMovesNumberNoAnimation(left);
    }
}

void TopBar::setMovesKF() {
    moves_->setMovesNumberKF(game()->actualMoves());
}

void TopBar::setCoinsLabel(bool withSound) {
    money_->setCoinsLabel(game()->actualMoney(), withSound);
}

void TopBar::checkStartsByMoney() {
    const int money = game()->actualMoney();
    // Each goal is tested on its own and reaching it exactly counts. With goals 100, 300 and 800,
    // money of 500 calls setStars(1) and then setStars(2). Running this after every coin is
    // harmless, since a lit star neither spins nor sounds again.
    if (money >= goals_[0]) stars_->setStars(1);
    if (money >= goals_[1]) stars_->setStars(2);
    if (money >= goals_[2]) stars_->setStars(3);
}

void TopBar::setGoalLabel() {
    const int money = game()->actualMoney();
    if (money < goals_[0]) {
        money_->setGoalLabel(goals_[0]);
        return;
    }
    // With goals 100, 300 and 800, money of 100 shows 300 at position 1, and 300 or more shows 800
    // at position 2. Below the first goal the position is left as it is.
    const int k = money < goals_[1] ? 1 : 2;
    money_->setGoalLabel(goals_[static_cast<size_t>(k)]);
    money_->setGoalPosition(k);
}

void TopBar::setClientLabel() {
    clients_->setClientLabel(std::to_string(game()->ordersDone()) + "/" +
                             std::to_string(game()->allCustomers()));
}

void TopBar::playLevelComplete() {
    levelComplete_->play();
}

void TopBar::playCustomerLeft() {
    levelComplete_->playCustomer();
}

void TopBar::playReadyGo() {
    readyGo_->play();
}

void TopBar::pauseEnable(bool enabled) {
    pause_->enable(enabled);
}

void TopBar::setStars(int n) {
    stars_->setStars(n);
}

// Passes time on to the parts that need it; the order, money and pause parts have no step here.
// Without this call the stars' spins stand still.
void TopBar::update(float dt) {
    moves_->update(dt);
    levelComplete_->update(dt);
    readyGo_->update(dt);
    stars_->update(dt);
}
