/*
 * Tests the order balloon: how it shares a move's food among its items, and how it draws the
 * result. A balloon gets its slot and order data before joining the scene; testIngredient then
 * previews a move, and updateIngredients applies it, taking used food out of the caller's map.
 * When the last item is complete the balloon posts a served notification, which the fixture
 * counts. The later tests check the icons, labels, slot layouts and the closing animation on the
 * simulated clock.
 */
#include "game/level/counter/OrderBalloon.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "game/level/LevelFixture.h"
#include "game/ui/LayoutParts.h"

namespace moxiban::testing {
namespace {

// The served count is shared by all balloons of a test, so tests with several balloons check their
// sum.
class OrderBalloonTest : public LevelFixture {
protected:
    // A drawn balloon in the running scene; "customerServed" posts are counted.
    OrderBalloon* makeBalloon(int slot, const std::vector<std::string>& ids, const std::vector<int>& required,
                              const std::vector<int>& delivered,
                              const std::vector<std::string>& products = {"1", "2", "3", "4", "5"}) {
        OrderBalloon* balloon = OrderBalloon::create();
        balloon->setSlotId(slot);
        balloon->setData(products, ids, required, delivered);
        scene()->addChild(balloon);
        // The balloon is both the observer, which is the key for removing it later, and the
        // sender, so posts from other balloons don't reach this entry.
        engine::NotificationCenter::getInstance()->addObserver(
            balloon, [this](engine::Ref*) { ++served; }, OrderBalloon::CUSTOMER_SERVED, balloon);
        return balloon;
    }
    // The notification center is a singleton that outlives the test, and its callbacks capture
    // this fixture. They are removed while the scene still holds its children, before the base
    // class takes it down; a balloon not added directly to the scene would be missed.
    void TearDown() override {
        for (auto* child : scene()->getChildren())
            engine::NotificationCenter::getInstance()->removeAllObservers(child);
        LevelFixture::TearDown();
    }

    int served = 0;
};

// One move against one order: the state before, the answer expected from the preview, then the
// delivered counts, the food left in the map and the number of served posts.
struct OrderCase {
    const char* name;
    std::vector<std::string> products;
    std::vector<std::string> ids;
    std::vector<int> required;
    std::vector<int> delivered;
    std::map<int, int> move;
    int test;
    std::vector<int> deliveredAfter;
    std::map<int, int> left;
    int served;
};

TEST_F(OrderBalloonTest, OrderArithmetic) {
    const std::vector<std::string> level = {"1", "2", "3", "4", "5"};
    // Items are filled in order, each up to what it still needs. In the first case 1 of 3 is
    // there, so 2 of the 5 are taken and 3 stay. Food used up disappears from the map rather than
    // staying with a count of 0. An item that is already complete takes nothing, so its food alone
    // makes a move useless.
    const OrderCase cases[] = {
        {"completes, leftover stays",
         level,
         {"2"},
         {3},
         {1},
         {{2, 5}},
         OrderBalloon::COMPLETES,
         {3},
         {{2, 3}},
         1},
        {"useful, food used up",
         level,
         {"2", "4"},
         {3, 2},
         {0, 0},
         {{2, 3}},
         OrderBalloon::USEFUL,
         {3, 0},
         {},
         0},
        {"same food twice, shared in item order",
         level,
         {"5", "5"},
         {2, 2},
         {0, 0},
         {{5, 3}},
         OrderBalloon::USEFUL,
         {2, 1},
         {},
         0},
        {"same food twice, enough for both",
         level,
         {"5", "5"},
         {2, 2},
         {0, 0},
         {{5, 4}},
         OrderBalloon::COMPLETES,
         {2, 2},
         {},
         1},
        {"useless",
         level,
         {"3"},
         {2},
         {0},
         {{1, 4}, {4, 1}},
         OrderBalloon::USELESS,
         {0},
         {{1, 4}, {4, 1}},
         0},
        {"complete item takes nothing",
         level,
         {"2", "3"},
         {1, 1},
         {1, 0},
         {{2, 4}, {3, 1}},
         OrderBalloon::COMPLETES,
         {1, 1},
         {{2, 4}},
         1},
        {"only a complete item's food",
         level,
         {"2", "3"},
         {1, 2},
         {1, 0},
         {{2, 4}},
         OrderBalloon::USELESS,
         {1, 0},
         {{2, 4}},
         0},
        {"-1 is the level's first product",
         {"7", "2"},
         {"-1"},
         {2},
         {0},
         {{7, 2}},
         OrderBalloon::COMPLETES,
         {2},
         {},
         1},
        {"three items, one short",
         level,
         {"1", "2", "3"},
         {2, 2, 2},
         {0, 1, 0},
         {{1, 2}, {2, 1}, {3, 1}},
         OrderBalloon::USEFUL,
         {2, 2, 1},
         {},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case, since the balloons of earlier cases stay in the scene and the counter is
        // shared.
        served = 0;
        OrderBalloon* balloon = makeBalloon(0, c.ids, c.required, c.delivered, c.products);
        std::map<int, int> move = c.move;
        // The preview must give its verdict without taking food, because the same map is passed to
        // updateIngredients next.
        EXPECT_EQ(balloon->testIngredient(move), c.test);
        EXPECT_EQ(move, c.move) << "the test leaves the map";
        balloon->updateIngredients(move);
        EXPECT_EQ(balloon->getDelivered(), c.deliveredAfter);
        EXPECT_EQ(move, c.left);
        EXPECT_EQ(served, c.served);
        // Nothing may remain exactly when the served post was sent; a partly filled order must
        // satisfy neither side.
        EXPECT_EQ(balloon->getRemaining() == 0, c.served == 1);
        if (c.served) {
            // A served order takes nothing more and is not served again.
            std::map<int, int> more = c.move;
            // The same food is offered again in full, so an order that still accepted any of it
            // would change the map.
            balloon->updateIngredients(more);
            EXPECT_EQ(more, c.move);
            EXPECT_EQ(served, 1);
        }
    }
}

TEST_F(OrderBalloonTest, TheResolvedOrderNamesTheFirstProduct) {
    OrderBalloon* balloon = makeBalloon(1, {"-1", "4"}, {2, 1}, {0, 0}, {"7", "2"});
    // The order entry -1 is replaced by the first product of the level, here "7", even though "2"
    // is also available; "4" stays as written.
    EXPECT_EQ(balloon->getProductIds(), (std::vector<std::string>{"7", "4"}));
    engine::Node* icon = balloon->getIcon(0);
    ASSERT_NE(icon, nullptr);
    // An icon holds a child per food, tagged with the food's number, and shows just the one
    // ordered. Its marker must be hidden once -1 has been resolved.
    EXPECT_TRUE(icon->getChildByTag(7)->isVisible());
    EXPECT_FALSE(icon->getChildByTag(2)->isVisible());
    EXPECT_FALSE(icon->getChildByTag(OrderBalloon::kIconMarkerTag)->isVisible());
}

TEST_F(OrderBalloonTest, WhatOneOrderLeavesGoesToTheNext) {
    OrderBalloon* first = makeBalloon(0, {"2"}, {3}, {0});
    OrderBalloon* second = makeBalloon(1, {"2", "4"}, {2, 1}, {0, 0});
    // The first order takes three of the four and the second gets the last one, ending at 1 of 2.
    // So just one served post arrives although both balloons received food.
    std::map<int, int> move = {{2, 4}, {4, 1}};
    first->updateIngredients(move);
    second->updateIngredients(move);
    EXPECT_EQ(first->getDelivered(), (std::vector<int>{3}));
    EXPECT_EQ(second->getDelivered(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(move.empty());
    EXPECT_EQ(served, 1);
}

TEST_F(OrderBalloonTest, DrawsTheCountsAndMarksCompletedItems) {
    OrderBalloon* balloon = makeBalloon(0, {"2", "3"}, {3, 2}, {1, 0});
    // Two items make a Medium balloon; the single-item one in the last test is Small. The size
    // name becomes part of the movement names.
    EXPECT_EQ(balloon->getSizeName(), "Medium");
    EXPECT_EQ(LayoutParts::getTextAt(balloon->getAmountLabel(0), OrderBalloon::kLabelTextTag), "1/3");
    EXPECT_EQ(LayoutParts::getTextAt(balloon->getAmountLabel(1), OrderBalloon::kLabelTextTag), "0/2");
    step(1);
    EXPECT_EQ(balloon->getActiveArmature()->getAnimation()->getCurrentMovementID(), "leftBallonMediumAppear");
    // Removes the sounds of the balloon's appearance before checking the one for a completed item.
    clearSounds();

    // Food 2 goes from 1 to 3 of 3, so its item gets a check mark and the sound, while the order
    // as a whole is still open.
    std::map<int, int> move = {{2, 2}};
    balloon->updateIngredients(move);
    EXPECT_EQ(LayoutParts::getTextAt(balloon->getAmountLabel(0), OrderBalloon::kLabelTextTag), "3/3");
    EXPECT_NE(balloon->getCheckMark(0), nullptr);
    EXPECT_EQ(balloon->getCheckMark(1), nullptr);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"audio/order_completed.mp3"}));
    // The completed food greys out after 0.8 s.
    run(1.2f);
    // A red channel below 255 means the icon has been darkened; the unfinished second icon must
    // keep its full colour.
    EXPECT_LT(balloon->getIcon(0)->getChildByTag(2)->getColor().r, 255);
    EXPECT_EQ(balloon->getIcon(1)->getChildByTag(3)->getColor().r, 255);
}

// The second item's positions are listed because they show the spacing: in slot 0 the label sits
// 35 below its icon, while in slot 2 it sits 45 to the right and the content shrinks to 0.8.
struct SlotLayout {
    int slot;
    engine::Vec2 content;
    float contentScale;
    engine::Vec2 secondIcon;
    engine::Vec2 secondLabel;
    size_t activeArmature;
};

TEST_F(OrderBalloonTest, EachSlotHasItsLayout) {
    const SlotLayout layouts[] = {
        {0, {30, 90}, 1.0f, {165, 25}, {165, -10}, 0},
        {1, {-30, 37}, 1.0f, {-175, -5}, {-175, -43}, 1},
        {2, {0, 127}, 0.8f, {-95, 0}, {-50, -2}, 2},
    };
    OrderBalloon* balloon = makeBalloon(0, {"1", "2"}, {1, 1}, {0, 0});
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.slot);
        // The same balloon moves through the slots in turn, so each switch must also hide the
        // armature of the slot before it.
        balloon->updateView(layout.slot);
        EXPECT_EQ(balloon->getContentNode()->getPosition(), layout.content);
        EXPECT_FLOAT_EQ(balloon->getContentNode()->getScale(), layout.contentScale);
        EXPECT_EQ(balloon->getIcon(1)->getPosition(), layout.secondIcon);
        EXPECT_EQ(balloon->getAmountLabel(1)->getPosition(), layout.secondLabel);
        int visible = 0;
        // Only armatures are counted, as the content node is a child too. One visible armature,
        // together with the active one being visible, means the others are hidden.
        for (auto* child : balloon->getChildren()) {
            if (dynamic_cast<engine::Armature*>(child) && child->isVisible()) ++visible;
        }
        EXPECT_EQ(visible, 1);
        EXPECT_TRUE(balloon->getActiveArmature()->isVisible());
    }
}

// Slot 1 gives the right-hand movements. The balloon holds its served look first: the disappear
// movement starts between 0.35 s and 0.45 s, and by 0.75 s the food icon has faded out completely.
TEST_F(OrderBalloonTest, ServedBalloonShinesAndFades) {
    OrderBalloon* balloon = makeBalloon(1, {"2"}, {1}, {0});
    std::map<int, int> move = {{2, 1}};
    balloon->updateIngredients(move);
    balloon->playDissapearServed();
    run(0.35f);
    EXPECT_NE(balloon->getActiveArmature()->getAnimation()->getCurrentMovementID(),
              "rightBallonSmallDisappear");
    run(0.1f);
    EXPECT_EQ(balloon->getActiveArmature()->getAnimation()->getCurrentMovementID(),
              "rightBallonSmallDisappear");
    run(0.3f);
    EXPECT_EQ(balloon->getIcon(0)->getChildByTag(2)->getOpacity(), 0);
}

}  // namespace
}  // namespace moxiban::testing
