/*
 * Checks milkshake glasses, first one by one and then as a row run by the glasses area. A delivery
 * passes through the balloon's order count, raises the fill level and, once full, triggers the
 * paid callback, after which the glass vanishes and reports that it may be removed. The area
 * decides which glass gets which food, brings in new glasses as moves are counted and books the
 * money. Its tests load the records and open the waves before delivering any food, because glasses
 * exist only after the waves have started.
 */
#include "game/level/counter/Glass.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardEventNames.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/GameManager.h"
#include "game/level/LevelFixture.h"
#include "game/level/counter/GlassFactory.h"
#include "game/level/counter/GlassesArea.h"
#include "game/level/counter/OrderBalloon.h"
#include "game/level/counter/WaveManagerGlasses.h"
#include "game/ui/MoneyAnimation.h"

namespace moxiban::testing {
namespace {

// Deliveries use this number as their key while orders spell the same food as the string "18", so
// the two must change together.
constexpr int kChocolate = 18;

GlassData glassRecord(std::vector<std::string> products, std::vector<int> quantities, int movesToSpawn = 0,
                      int payment = 30) {
    GlassData record;
    record.products = std::move(products);
    record.quantities = std::move(quantities);
    // Sized from the record's own list, because the parameter has just been moved from. There must
    // be one zero per quantity, as the two lists are read by the same index.
    record.delivered.assign(record.quantities.size(), 0);
    record.orderPayment = payment;
    record.movesToSpawn = movesToSpawn;
    return record;
}

class GlassTest : public LevelFixture {
protected:
    // Unlike a customer's recording callback, the paid callback here also starts the leaving
    // animation, so filling the glass within moveDone sets off its departure at once.
    Glass* arrive(std::vector<std::string> products, std::vector<int> quantities) {
        Glass* glass = GlassFactory::createGlass(
            scene(), glassRecord(std::move(products), std::move(quantities)),
            [this](Glass* g) {
                // As the area does when the money shows.
                paid.push_back(g);
                g->playOrderReceivedAnimation();
            },
            [this](Glass* g) { ready.push_back(g); });
        own(glass);
        scene()->addChild(glass);
        glass->drawOrder(LevelXMLReader::getInstance()->products, scene());
        return glass;
    }
    static std::string movement(Glass* glass) {
        return glass->getArmature()->getAnimation()->getCurrentMovementID();
    }

    std::vector<Glass*> paid;
    std::vector<Glass*> ready;
};

// The expected fills match 6 times the delivered share of the whole order, rounded down. For an
// order of four: 1 gives 1.5, so 1; 2 gives 3; 3 gives 4.5, so 4; and 4 gives 6, which is full.
// Surplus food doesn't count: in the second case {3, 4} adds just the one still needed, making 3
// of 4, a fill of 4.
TEST_F(GlassTest, FillsBySharesOfTheOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> products;
        std::vector<int> quantities;
        std::vector<std::map<int, int>> deliveries;
        std::vector<int> fills;
        std::vector<std::string> sounds;
    };
    const std::string filling = "audio/milkshake_filling.mp3";
    const std::string filled = "audio/milkshake_filled.mp3";
    // A delivery that raises the fill plays one filling sound, the one that completes it plays
    // filled instead, and food the order doesn't need plays neither.
    const Case cases[] = {
        {"one item, one at a time",
         {"7"},
         {4},
         {{{7, 1}}, {{7, 1}}, {{7, 1}}, {{7, 1}}},
         {1, 3, 4, 6},
         {filling, filling, filling, filled}},
        {"two items", {"3", "5"}, {2, 2}, {{{3, 1}}, {{5, 1}, {3, 4}}}, {1, 4}, {filling, filling}},
        {"nothing it needs", {"3"}, {2}, {{{9, 5}}}, {0}, {}},
        {"all at once", {"3", "5"}, {1, 2}, {{{3, 1}, {5, 5}}}, {6}, {filled}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Glass* glass = arrive(c.products, c.quantities);
        // Lets the slide-in finish, so that the fill movement isn't competing with the entrance.
        run(0.5f);
        clearSounds();
        std::vector<int> fills;
        // Each delivery is copied, which leaves the case table unchanged when food is taken out of
        // the map.
        for (auto delivery : c.deliveries) {
            glass->moveDone(delivery);
            fills.push_back(glass->getFill());
        }
        EXPECT_EQ(fills, c.fills);
        std::vector<std::string> milkshake;
        // Other sounds may play in the same span; just those with milkshake in their name are
        // compared.
        for (const auto& sound : sounds()) {
            if (sound.find("milkshake") != std::string::npos) milkshake.push_back(sound);
        }
        EXPECT_EQ(milkshake, c.sounds);
        step(1);
        // A glass that got nothing has no fill movement to show, so the movement is checked only
        // above 0.
        if (c.fills.back() > 0) {
            EXPECT_EQ(movement(glass), Glass::fillMovement(c.fills.back()));
        }
        EXPECT_EQ(paid.size(), c.fills.back() == Glass::kFull ? 1u : 0u);
        // The cases share one fixture, so a payment left here would be counted again in the next
        // case.
        paid.clear();
    }
}

TEST_F(GlassTest, SlidesInThenStands) {
    Glass* glass = arrive({"7"}, {2});
    // The armature starts 600 to the right of the glass and slides to its origin; the glass node
    // itself doesn't carry the offset.
    EXPECT_EQ(glass->getArmature()->getPosition(), engine::Vec2(600.0f, 0.0f));
    EXPECT_EQ(glass->getType(), -1);
    EXPECT_EQ(glass->getBalloon()->getSlotId(), OrderBalloon::kSlotGlass);
    step(1);
    EXPECT_EQ(movement(glass), Glass::ENTER);
    run(0.3f);
    EXPECT_EQ(glass->getArmature()->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(movement(glass), Glass::STOP_RIGHT);
    run(0.45f);
    EXPECT_EQ(movement(glass), Glass::START);
}

TEST_F(GlassTest, AFullGlassPaysThenVanishes) {
    Glass* glass = arrive({"7"}, {2});
    glass->applyBooster2x();
    // The second call must change nothing: 30 becomes 60, not 120.
    glass->applyBooster2x();
    EXPECT_EQ(glass->moneyEarned(), 60);
    run(0.5f);
    std::map<int, int> food = {{7, 2}};
    glass->moveDone(food);
    ASSERT_EQ(paid, std::vector<Glass*>{glass});
    EXPECT_TRUE(glass->isServed());
    // The leaving animation was already requested inside moveDone, yet the first frame still shows
    // the full glass. The vanish movement has to wait for it.
    step(1);
    EXPECT_EQ(movement(glass), Glass::fillMovement(Glass::kFull)) << "the last fill shows before it vanishes";
    run(0.4f);
    EXPECT_EQ(movement(glass), Glass::FILL_VANISH);
    EXPECT_TRUE(ready.empty());
    run(0.8f);
    EXPECT_EQ(ready, std::vector<Glass*>{glass});
}

class GlassesAreaTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Set after the base set-up and before the area is created, so anything the area reads
        // from the level during its creation sees this mode.
        LevelXMLReader::getInstance()->gameMode = 1;
        area = GlassesArea::create();
        scene()->addChild(area);
        area->scheduleUpdate();
    }
    // Records and products go in before startWaves, which draws on them. The run allows 0.1 s per
    // record plus a small margin, for example 0.22 s for two, so the glasses due at the start have
    // arrived when it returns.
    void open(std::vector<GlassData> glasses) {
        records = std::move(glasses);
        managers::GameManager::getInstance()->setGameData(50, static_cast<int>(records.size()));
        area->setGlassesList(records);
        area->setAvailableProductList(LevelXMLReader::getInstance()->products);
        area->startWaves(false);
        run(0.1f * static_cast<float>(records.size()) + 0.02f);
    }
    Glass* at(size_t index) const { return area->getGlasses()[index]; }
    std::vector<int> delivered(size_t index) const { return at(index)->getBalloon()->getDelivered(); }
    // The event carries a pointer to a local map. That works because consumeIngredient is called
    // directly and finishes before the map goes out of scope.
    void blender(int count) {
        std::map<int, int> drop = {{kChocolate, count}};
        engine::EventCustom event(managers::GameManager::getInstance()->names.consumeIngredient);
        event.setUserData(&drop);
        area->consumeIngredient(&event);
    }

    GlassesArea* area = nullptr;
    std::vector<GlassData> records;
};

TEST_F(GlassesAreaTest, APlainChainFillsNothingButCountsForTheWaves) {
    open({glassRecord({"7"}, {3}), glassRecord({"7"}, {3}, 2)});
    ASSERT_EQ(area->getGlasses().size(), 1u);
    // The glass wants food 7 and gets none of it: a plain chain only advances the wave count. The
    // second glass is due after 2 moves, so it appears once the chain is played again.
    std::map<int, int> chain = {{7, 5}};
    area->moveDone(chain);
    EXPECT_EQ(delivered(0), std::vector<int>{0});
    EXPECT_EQ(area->getWaveManager()->getCount(), 1);
    area->moveDone(chain);
    run(0.2f);
    EXPECT_EQ(area->getGlasses().size(), 2u);
}

TEST_F(GlassesAreaTest, BlenderAndComboFoodFillLeftToRight) {
    open({glassRecord({"18"}, {2}), glassRecord({"18", "4"}, {2, 1})});
    // Three portions go left to right: the first glass takes its two and the second gets the one
    // left.
    blender(3);
    EXPECT_EQ(delivered(0), std::vector<int>{2});
    EXPECT_EQ(delivered(1), (std::vector<int>{1, 0}));
    std::map<int, int> combo = {{kChocolate, 4}, {4, 2}};
    // Sent through the dispatcher rather than called directly, which also checks that the area
    // listens for this event. The second glass needs one more 18 and one 4, and the surplus is
    // dropped.
    director()->getEventDispatcher()->dispatchCustomEvent(board::eventNames().moveComboFunction, &combo);
    EXPECT_EQ(delivered(1), (std::vector<int>{2, 1}));
    EXPECT_EQ(combo, (std::map<int, int>{{kChocolate, 4}, {4, 2}})) << "the area works on its own copy";
    EXPECT_EQ(area->getWaveManager()->getCount(), 1) << "combo food is a counted move";
}

TEST_F(GlassesAreaTest, AFullGlassBooksItsMoney) {
    open({glassRecord({"18"}, {1}, 0, 25), glassRecord({"18"}, {5})});
    auto* game = managers::GameManager::getInstance();
    EXPECT_TRUE(area->canapplyBooster2x());
    EXPECT_FALSE(area->canapplyBoosterMood());
    area->applyBooster2x();
    EXPECT_FALSE(area->canapplyBooster2x());
    blender(1);
    // A payment of 25 doubled. The second glass, at 0 of 5, adds neither money nor an order.
    EXPECT_EQ(game->actualMoney(), 50);
    EXPECT_EQ(game->actualOrders(), 1);
    engine::Node* icon = nullptr;
    // The money icon is recognised by its z-order among the area's children; it must stand 100
    // above the place of the glass that paid.
    for (auto* child : area->getChildren()) {
        if (child->getLocalZOrder() == MoneyAnimation::kIconZ) icon = child;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), GlassesArea::rowPosition(0) + engine::Vec2(0.0f, 100.0f));
}

TEST_F(GlassesAreaTest, ASixthGlassWaitsHiddenUntilAPlaceFrees) {
    std::vector<GlassData> six;
    // Just the first glass can be filled by a single portion, so exactly one place becomes free.
    for (int i = 0; i < 5; ++i)
        six.push_back(glassRecord({"18"}, {i == 0 ? 1 : 3}));
    six.push_back(glassRecord({"4"}, {3}));
    open(six);
    ASSERT_EQ(area->getGlasses().size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(at(i)->isVisible()) << i;
        EXPECT_EQ(at(i)->getPosition(), GlassesArea::rowPosition(i)) << i;
    }
    Glass* sixth = at(5);
    EXPECT_FALSE(sixth->isVisible());
    // Only the sixth needs food 4, and it is not in the row.
    std::map<int, int> combo = {{kChocolate, 1}, {4, 3}};
    // The three portions of food 4 find no taker in the row and must not reach the hidden glass.
    // The same map can therefore be delivered again once that glass has moved in.
    area->moveDoneCombo(combo);
    EXPECT_EQ(sixth->getBalloon()->getDelivered(), std::vector<int>{0});
    ASSERT_TRUE(at(0)->isServed());
    run(1.0f);
    EXPECT_FALSE(sixth->isVisible()) << "the first is still vanishing";
    // Being served isn't enough to free the place; the glass must also finish vanishing and leave
    // the list. The sixth then takes the last position, index 4.
    run(1.0f);
    ASSERT_EQ(area->getGlasses().size(), 5u);
    EXPECT_TRUE(sixth->isVisible());
    EXPECT_EQ(sixth->getPosition(), GlassesArea::rowPosition(4));
    area->moveDoneCombo(combo);
    EXPECT_EQ(sixth->getBalloon()->getDelivered(), std::vector<int>{3});
}

TEST_F(GlassesAreaTest, TheWaveEndsWithTheLastGlass) {
    open({glassRecord({"18"}, {1}), glassRecord({"18"}, {1}, 1)});
    EXPECT_FALSE(area->areWavesPaused());
    // Neither glass needs food 3, but the chain still counts as the one move the second glass
    // waits for.
    std::map<int, int> chain = {{3, 3}};
    area->moveDone(chain);
    run(0.2f);
    EXPECT_EQ(area->getGlasses().size(), 2u);
    // The waves stop once no record is left to bring in, even though both glasses are still
    // unfilled.
    EXPECT_TRUE(area->areWavesPaused());
}

}  // namespace
}  // namespace moxiban::testing
