// A combo fired in a level: it spends no move and takes no life, its food reaches the counter and
// the booster bar, each working on its own copy, and the runner says what the blast did.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardDefs.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/TileRegistry.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/level/BoosterBar.h"
#include "game/level/InGameScene.h"
#include "game/level/counter/Customer.h"
#include "game/level/counter/CustomerArea.h"
#include "game/level/counter/OrderBalloon.h"
#include "game/level/tutorial/Step.h"
#include "support/LevelHost.h"

namespace {

using moxiban::testing::LevelHostTest;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

// Every "moveComboFunction" as the last listener sees it (after the counter and the bar).
class ComboFood {
public:
    ComboFood() {
        listener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "moveComboFunction", [this](engine::EventCustom* event) {
                reports.push_back(*static_cast<std::map<int, int>*>(event->getUserData()));
            });
    }
    ~ComboFood() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_); }
    std::vector<std::map<int, int>> reports;

private:
    engine::EventListenerCustom* listener_;
};

class ComboMoveTest : public LevelHostTest {
protected:
    InGameScene* scene() const { return run->scene(); }
    FoodBoard* board() const { return scene()->getBoard(); }

    // A combo in place of the tile at `key`, as a long chain would leave it.
    void placeCombo(int key, int id) {
        BoardMap& map = *board()->getMap();
        FoodTile* old = map.at(key);
        map.erase(key);
        engine::NotificationCenter::getInstance()->postNotification("onEndAnimationRemove", old);
        ComboTile* combo = ComboTile::createWithID(id);
        combo->retain();
        board()->getTileRegistry()->own(combo);
        combo->setComboMask(board::comboMaskOf(id));
        combo->getSprite()->setPosition(board::cellCenter(key));
        board()->getTilesLayer()->addChild(combo->getSprite(), 200);
        map[key] = combo;
    }
    bool settle(float limit = 10.0f) {
        for (int frame = 0; frame < static_cast<int>(limit * 60.0f); ++frame) {
            if (run->acceptsChain()) return true;
            run->step(kFrame);
        }
        return false;
    }
    int count(const std::string& part) const {
        const std::string text = transcript.str();
        int found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    }
};

TEST_F(ComboMoveTest, AFirstMoveThatFiresACombo) {
    // Level 8 starts with a cinnamon roll in c5 next to a coffee maker in d5, which it sets off.
    open(8);
    ASSERT_TRUE(untilPlayable());
    // Skipped: its tutorial would hold the board to the pair of combos.
    engine::NotificationCenter::getInstance()->postNotification(Step::kForceEndNotification);
    run->step(kFrame);
    UserData* me = managers::DataManager::getInstance()->getMe();
    const int lives = me->getLives();
    const int moves = game()->actualMoves();
    ComboFood food;
    run->playChain({34}, kFrame);
    ASSERT_TRUE(settle());
    runFor(3.0f);
    EXPECT_EQ(food.reports.size(), 1u) << "reported once";
    EXPECT_EQ(game()->actualMoves(), moves);
    EXPECT_FALSE(game()->lifeTaken);
    EXPECT_EQ(me->getLives(), lives);
    const std::string text = transcript.str();
    const size_t move = text.find("move 1: c5\nblast clears ");
    ASSERT_NE(move, std::string::npos) << text;
    // The roll's square and the coffee maker's row and column, the two combos included.
    EXPECT_NE(
        text.find("blast clears 19 cells: d1 d2 d3 b4 c4 d4 a5 b5 c5 d5 e5 f5 g5 h5 b6 c6 d6 d7 d8", move),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("blast reports ", move), std::string::npos) << text;
    EXPECT_EQ(count("blast reports "), 1);
    EXPECT_EQ(count("moves left " + std::to_string(moves) + ","), 2) << "before and after the move";
}

TEST_F(ComboMoveTest, TheCounterAndTheBoosterBarEachGetTheWholeComboFood) {
    // Level 12's magic food is 2; a roll clears four of a food the first customer orders and four of 2.
    open(12);
    ASSERT_TRUE(untilPlayable());
    const Customer* first = scene()->getCustomerArea()->getCustomers().front();
    const OrderBalloon& order = *first->getBalloon();
    const int wanted =
        OrderBalloon::resolveFoodId(order.getProductIds().front(), LevelXMLReader::getInstance()->products);
    const int delivered = order.getDelivered().front();
    ASSERT_NE(wanted, 2) << "pick another level for this board";
    // The first cell away from the edges whose square holds plain food only.
    BoardMap& map = *board()->getMap();
    const int around[] = {-9, -8, -7, -1, 1, 7, 8, 9};
    auto plain = [&map](int key) {
        auto it = map.find(key);
        return it != map.end() && it->second->getObstacle() == board::kPlain && !it->second->isCombo();
    };
    int roll = -1;
    for (int key = 9; key < 55 && roll < 0; ++key) {
        const int column = board::columnOf(key);
        if (column == 0 || column == 7 || !plain(key)) continue;
        if (std::all_of(std::begin(around), std::end(around),
                        [&](int offset) { return plain(key + offset); }))
            roll = key;
    }
    ASSERT_GE(roll, 0);
    for (size_t i = 0; i < 8; ++i)
        map.at(roll + around[i])->setID(i < 4 ? wanted : 2);
    placeCombo(roll, board::kCinnamonRoll);
    ComboFood food;
    run->playChain({roll}, kFrame);
    runFor(2.0f);
    const std::map<int, int> sent = {{wanted, 4}, {2, 4}};
    EXPECT_EQ(food.reports, (std::vector<std::map<int, int>>{sent})) << "the sender's map is untouched";
    EXPECT_EQ(scene()->getBoosterBar()->getMagicFoodCharge(), 4);
    EXPECT_EQ(order.getDelivered().front(), std::min(delivered + 4, order.getRequired().front()));
    const std::string text = transcript.str();
    const size_t report = text.find("blast reports ");
    ASSERT_NE(report, std::string::npos) << text;
    EXPECT_NE(text.find(" takes ", report), std::string::npos) << text;
}

}  // namespace
