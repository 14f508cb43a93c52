/*
 * Checks the tiles of the board on their own: what each kind allows, which picture it shows, how
 * it is reset, hit, pooled, layered and printed. Each test builds tiles through their create
 * functions and asks them directly. The combo tests also put the tile's sprite on the fixture's
 * scene and step time, since those results come from animations. RefPtr holds the tiles a test
 * creates itself, while tiles dealt by a factory are plain pointers that go back to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardEventNames.h"
#include "game/board/BoardText.h"
#include "game/board/ComboTile.h"
#include "game/board/DepthManager.h"
#include "game/board/FactoryTile.h"
#include "game/board/ObstacleTile.h"
#include "game/board/UtilsBoard.h"
#include "support/LogCapture.h"

namespace boardtest {
namespace {

using TileModelTest = BoardFixture;

// The tile node need not be a sprite, so the cast is checked; another kind of node gives an empty
// name instead of a crash.
std::string frameOf(FoodTile* tile) {
    auto* sprite = dynamic_cast<engine::Sprite*>(tile->getTile());
    return sprite ? sprite->getSpriteFrameName() : "";
}

// One table covers all kinds, so a changed predicate shows up as the row's name in the failure
// message. A new kind needs its own row here.
TEST_F(TileModelTest, EveryKindAnswersTheChainPredicates) {
    struct Row {
        const char* name;
        engine::RefPtr<FoodTile> tile;
        bool first, selectable, match, fall, pooled;
    };
    // Obstacles here carry food 3. The part only matters to baskets, whose cells are numbered from
    // 1; the other kinds pass 0.
    auto obstacle = [](int kind, int part = 0) {
        return engine::RefPtr<FoodTile>(ObstacleTile::createWithID(kind, 3, part));
    };
    // Consumed before the table is built, so that its row can be compared with plain food: once
    // unpacked it must answer all five questions the same way.
    engine::RefPtr<FoodTile> consumed = obstacle(board::kPackedFood);
    static_cast<ObstacleTile*>(consumed.get())->consumeObstacle();
    engine::RefPtr<FoodTile> chocolate(FoodTile::createWithID(board::kChocolate));
    // The columns are independent of each other. Chocolate can start a chain and be selected but
    // is no match, a food box can be selected but not start a chain, and baskets match yet neither
    // fall nor go back to a pool.
    const Row rows[] = {
        {"food", FoodTile::createWithID(3), true, true, true, true, true},
        {"chocolate", chocolate, true, true, false, true, true},
        {"combo", ComboTile::createWithID(board::kCinnamonRoll), true, true, true, true, true},
        {"consumed packed food", consumed, true, true, true, true, true},
        {"food box", obstacle(board::kFoodBox), false, true, false, true, true},
        {"packed food", obstacle(board::kPackedFood), true, true, true, true, true},
        {"enigma tray", obstacle(board::kEnigmaTray), false, false, false, false, true},
        {"dice", obstacle(board::kDice), true, true, true, true, true},
        {"empty cell", obstacle(board::kEmptyCell), false, false, false, false, false},
        {"horizontal basket", obstacle(board::kBasketHorizontal, 1), true, true, true, false, false},
        {"vertical basket", obstacle(board::kBasketVertical, 2), true, true, true, false, false},
        {"2 x 2 basket", obstacle(board::kBasketSquare, 4), true, true, true, false, false},
        {"void cell", obstacle(board::kVoidCell), false, false, false, false, false},
    };
    for (const Row& row : rows) {
        FoodTile* tile = row.tile.get();
        EXPECT_EQ(tile->canSelectedFirst(), row.first) << row.name;
        EXPECT_EQ(tile->isSelectionable(), row.selectable) << row.name;
        EXPECT_EQ(tile->shouldMatch(), row.match) << row.name;
        EXPECT_EQ(tile->canFall(), row.fall) << row.name;
        EXPECT_EQ(tile->isRecyclable(), row.pooled) << row.name;
    }
}

// The id and the picture can part ways. Setting the box id changes getID() but leaves the frame
// from id 18 in place, and an id without a frame also keeps the old picture, with a log message.
TEST_F(TileModelTest, IdsShowTheirFramesAndTheBoxKeepsItsPicture) {
    engine::RefPtr<FoodTile> tile(FoodTile::createWithID(0));
    EXPECT_EQ(frameOf(tile.get()), "icon_8.png");
    tile->setID(18);
    EXPECT_EQ(frameOf(tile.get()), "choco.png");
    tile->setID(board::kBoxFood);
    EXPECT_EQ(tile->getID(), board::kBoxFood);
    EXPECT_EQ(frameOf(tile.get()), "choco.png");
    // Captures from here on, so the message found below can only come from setting id 31.
    moxiban::testing::LogCapture log;
    tile->setID(31);
    EXPECT_EQ(frameOf(tile.get()), "choco.png");
    EXPECT_TRUE(log.contains("no sprite frame"));
    // 30 is the highest id with a name; one above it and a negative id both give an empty string
    // rather than reading outside the names.
    EXPECT_EQ(FoodTile::getSpriteName(30), "6mexican_food.png");
    EXPECT_EQ(FoodTile::getSpriteName(31), "");
    EXPECT_EQ(FoodTile::getSpriteName(-1), "");
}

// A pooled tile is used again, so reset() has to undo everything a game did to it: the kind,
// rotten, spent and selected. The starting kind must therefore be remembered apart from the
// current one, which consumeObstacle() overwrites with kPlain for the tray.
TEST_F(TileModelTest, AResetObstacleIsItsStartingKindAgain) {
    engine::RefPtr<ObstacleTile> tray(ObstacleTile::createWithID(board::kEnigmaTray, 2, 0));
    tray->consumeObstacle();
    EXPECT_EQ(tray->getObstacle(), board::kPlain);
    EXPECT_TRUE(tray->canFall());
    tray->setRotten(true);
    tray->setSpent(true);
    tray->selected();
    tray->reset();
    EXPECT_EQ(tray->getObstacle(), board::kEnigmaTray);
    EXPECT_FALSE(tray->isRotten());
    EXPECT_FALSE(tray->isSpent());
    EXPECT_FALSE(tray->isSelected());
    // A box stays a box when it opens: it leaves the board whole.
    engine::RefPtr<ObstacleTile> box(ObstacleTile::createWithID(board::kFoodBox, 2, 0));
    box->consumeObstacle();
    EXPECT_EQ(box->getObstacle(), board::kFoodBox);
}

// Cells are 77 wide and 76 high. Row 2, column 3 has its centre at x = 3 * 77 + 38.5 = 269.5 and y
// = 2 * 76 + 38 = 190. The limit itself still hits: 30.0 to the right is inside, 30.1 is not.
TEST_F(TileModelTest, ATouchHitsWithinThirtyOfTheCentre) {
    engine::RefPtr<FoodTile> tile(FoodTile::createWithID(1));
    tile->getSprite()->setPosition(board::cellCenter(2, 3));
    const float x = 3 * 77.0f + 38.5f;
    const float y = 2 * 76.0f + 38.0f;
    EXPECT_TRUE(tile->collisionPoint(x, y));
    EXPECT_TRUE(tile->collisionPoint(x + 30.0f, y));
    EXPECT_FALSE(tile->collisionPoint(x + 30.1f, y));
    EXPECT_FALSE(tile->collisionPoint(x, y - 30.1f));
}

// A key is row * 8 + column and rows count upwards, so 20 is row 2, column 4, 21 is to its right
// and 12 = 20 - 8 is below it. Whichever part is asked, the answer must be the whole basket in
// part order: part 4 of a square at 13 finds part 1 at 13 + 8 - 1 = 20.
TEST_F(TileModelTest, EveryBasketPartKnowsItsBasket) {
    struct Case {
        int kind, part, key;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {board::kBasketHorizontal, 1, 20, {20, 21}},     {board::kBasketHorizontal, 2, 21, {20, 21}},
        {board::kBasketVertical, 1, 20, {20, 12}},       {board::kBasketVertical, 2, 12, {20, 12}},
        {board::kBasketSquare, 1, 20, {20, 21, 12, 13}}, {board::kBasketSquare, 2, 21, {20, 21, 12, 13}},
        {board::kBasketSquare, 3, 12, {20, 21, 12, 13}}, {board::kBasketSquare, 4, 13, {20, 21, 12, 13}},
    };
    for (const Case& c : cases) {
        engine::RefPtr<ObstacleTile> part(ObstacleTile::createWithID(c.kind, 1, c.part));
        EXPECT_TRUE(UtilsBoard::isBasketTile(part.get()));
        EXPECT_EQ(UtilsBoard::getBasketKeys(part.get(), c.key), c.keys) << c.kind << " part " << c.part;
    }
    // A basket without a combo is its own helper tile. Once it carries one, callers get the
    // carried combo instead, and the basket takes over its mask and counts as a combo itself.
    engine::RefPtr<ObstacleTile> basket(ObstacleTile::createWithID(board::kBasketSquare, 1, 1));
    engine::RefPtr<ComboTile> combo(ComboTile::createWithID(board::kIceCream));
    combo->setComboMask(board::kMaskIceCream);
    EXPECT_EQ(UtilsBoard::getHelperComboTile(basket.get()), basket.get());
    basket->setBasketCombo(combo.get());
    EXPECT_TRUE(basket->isCombo());
    EXPECT_TRUE(basket->isRequireMinimunTilesToMatch());
    EXPECT_EQ(basket->getComboMask(), board::kMaskIceCream);
    EXPECT_EQ(UtilsBoard::getHelperComboTile(basket.get()), combo.get());
    // Taking the combo out ends isCombo() but not the mask, so the mask alone does not tell
    // whether a basket still holds a combo.
    basket->setBasketCombo(nullptr);
    EXPECT_FALSE(basket->isCombo());
    EXPECT_EQ(basket->getComboMask(), board::kMaskIceCream) << "the part keeps the mask";
}

// execute() starts a sequence: the breaking movement and the raised z order come at once, the
// activate event and the splash later, the deactivate event last. Code that waits for the blast
// depends on this order.
TEST_F(TileModelTest, ACoffeeMakerBreaksThenSplashesAndTellsItsBlast) {
    engine::RefPtr<ComboTile> coffee(ComboTile::createWithID(board::kCoffeeMaker));
    scene()->addChild(coffee->getSprite());
    std::vector<std::string> heard;
    // The lambda copies the pointer `name`, because the loop variable is gone by the time the
    // event fires; `heard` is shared by reference, so that both listeners write into one list and
    // their order can be compared.
    for (const std::string* name :
         {&board::eventNames().coffeeComboActivate, &board::eventNames().coffeeComboDeActivate}) {
        coffee->getDispatcher()->addCustomEventListener(
            *name, [&heard, name](engine::EventCustom*) { heard.push_back(*name); });
    }
    coffee->execute();
    EXPECT_EQ(boardcontent::currentMovement(coffee->getTile()), "coffeBroken");
    EXPECT_EQ(coffee->getSprite()->getLocalZOrder(), 101);
    step(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"coffeeComboActivate"}));
    EXPECT_EQ(boardcontent::currentMovement(coffee->getTile()), "coffeSplash");
    step(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"coffeeComboActivate", "coffeeComboDeActivate"}));
    coffee->getSprite()->removeFromParent();
}

// The name passed in is only a prefix: "_appear" is added for the entrance and "_iddle" for the
// loop that follows by itself. The completion event carries the tile as user data, which lets a
// listener tell whose animation ended.
TEST_F(TileModelTest, ACombosAppearanceGoesOnIntoItsIdleLoopAndItsDisappearanceIsAnnounced) {
    engine::RefPtr<ComboTile> roll(ComboTile::createWithID(board::kCinnamonRoll));
    scene()->addChild(roll->getSprite());
    roll->setAppearAnimation("cinamonRoll");
    EXPECT_EQ(boardcontent::currentMovement(roll->getTile()), "cinamonRoll_appear");
    step(60);
    EXPECT_EQ(boardcontent::currentMovement(roll->getTile()), "cinamonRoll_iddle");
    // Counted rather than flagged, so a second announcement would fail the test too.
    int completed = 0;
    roll->getDispatcher()->addCustomEventListener(board::eventNames().onAnimationComplete,
                                                  [&](engine::EventCustom* event) {
                                                      EXPECT_EQ(event->getUserData(), roll.get());
                                                      ++completed;
                                                  });
    roll->setDisappearAnimation("cinamonRoll");
    step(90);
    EXPECT_EQ(completed, 1);
    roll->getSprite()->removeFromParent();
}

// The factory is made with room for 2 foods and 1 obstacle of each listed kind. The empty cell is
// listed but gets no pool, in line with its isRecyclable() being false.
TEST_F(TileModelTest, PoolsReuseTilesByKindAndRefuseATileTwice) {
    engine::RefPtr<FactoryTile> factory(FactoryTile::create(2, {board::kPackedFood, board::kEmptyCell}, 1));
    EXPECT_EQ(factory->getFoodPoolSize(), 2u);
    EXPECT_EQ(factory->getObstaclePoolSize(board::kPackedFood), 1u);
    EXPECT_EQ(factory->getObstaclePoolSize(board::kEmptyCell), 0u) << "only kinds that are dealt";
    // An empty pool still deals.
    FoodTile* a = factory->getTilePool();
    FoodTile* b = factory->getTilePool();
    FoodTile* c = factory->getTilePool();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(factory->getFoodPoolSize(), 0u);
    factory->addTilePool(a);
    factory->addTilePool(b);
    // Pending autoreleases are dropped before counting. Otherwise one could keep `c` alive after
    // the full pool lets it go, and the live count would not fall. `c` must not be used after the
    // next call.
    engine::AutoreleasePool::getInstance().clear();
    const auto live = engine::Ref::liveCount();
    factory->addTilePool(c);  // the third is one too many
    EXPECT_LT(engine::Ref::liveCount(), live);
    moxiban::testing::LogCapture log;
    // The pool is full here as well, so the size alone would not prove much; the log message shows
    // that the tile was recognised as already pooled. Accepting it would later deal the same tile
    // twice.
    factory->addTilePool(b);
    EXPECT_TRUE(log.contains("pooled already"));
    EXPECT_EQ(factory->getFoodPoolSize(), 2u);
    // A consumed packed food goes back as packed food and comes out as packed food again.
    ObstacleTile* packed = factory->getObstaclePool(board::kPackedFood, 4, 0);
    // addTilePool() takes obstacles too and must sort them by their starting kind, not by what
    // consuming has made of them.
    packed->consumeObstacle();
    factory->addTilePool(packed);
    EXPECT_EQ(factory->getObstaclePoolSize(board::kPackedFood), 1u);
    ObstacleTile* again = factory->getObstaclePool(board::kPackedFood, 2, 0);
    EXPECT_EQ(again, packed);
    EXPECT_EQ(again->getObstacle(), board::kPackedFood);
    // The tile was first dealt with food 4; the id asked for now has to replace it.
    EXPECT_EQ(again->getID(), 2);
    // A kind without a pool is made on demand and let go on return.
    ObstacleTile* dice = factory->getObstaclePool(board::kDice, 1, 0);
    EXPECT_EQ(dice->getObstacle(), board::kDice);
    factory->addObstaclePool(dice);
    EXPECT_EQ(factory->getObstaclePoolSize(board::kDice), 0u);
    factory->addTilePool(again);
}

// Each range has its own counter. The normal one first gives 101, so call 299 gives 399 and call
// 300 gives 400, the top; the next wraps to 100, which the first round skipped.
TEST_F(TileModelTest, DepthsCycleThroughTheirRanges) {
    DepthManager depth;
    int normal = 0;
    for (int i = 0; i < 299; ++i)
        normal = depth.getNextDepthNormal();
    EXPECT_EQ(normal, 399);
    EXPECT_EQ(depth.getNextDepthNormal(), 400);
    EXPECT_EQ(depth.getNextDepthNormal(), 100);
    EXPECT_EQ(depth.getNextDepthNormal(), 101);
    EXPECT_EQ(depth.getNextDepthHandling(), 402);
    EXPECT_EQ(depth.getNextDepthHint(), 1401);
    // The hint counter has just given 1401. These 399 calls take it to 1800, its top, and the one
    // after starts over at 1400.
    for (int i = 0; i < 399; ++i)
        depth.getNextDepthHint();
    EXPECT_EQ(depth.getNextDepthHint(), 1400);
}

// The first string of the level is row 7, which is also printed first. Each cell takes three
// characters, so a line is 24 plus the newline.
TEST_F(TileModelTest, TheBoardPrintsAsEightLinesRowSevenFirst) {
    loadLevel(5, {"e b2 p1 t3 d4 h2 - -", "", "", "", "", "", "", "o 18 x - - - - -"});
    buildBoard();
    // Key 63 is the last cell of the top row. Its text starts at 7 * 3 = 21, where the "r" for
    // rotten is looked for.
    tileAt(56 + 7)->setRotten(true);
    const std::string text = BoardText::toText(*map());
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
    const std::string top = text.substr(0, text.find('\n'));
    EXPECT_EQ(top.substr(0, 18), " ##b02p01t03d04k02");
    EXPECT_EQ(top.substr(21, 1), "r");
    // The last 25 characters are the bottom line with its newline; 9 of them cover its first three
    // cells.
    const std::string bottom = text.substr(text.size() - 25, 9);
    EXPECT_EQ(bottom, " vv CH ..");
}

}  // namespace
}  // namespace boardtest
