/*
 * Checks how tiles fall, appear and vanish by starting animations and moving time on by hand. A
 * test usually ticks to just before an expected end, checks that nothing has been reported, then
 * ticks past it and counts the events in the fixture's recorder. Position is read from a tile's
 * outer sprite and opacity from its inner one. The rule for where a tile can fall is also tested
 * alone, on bit masks with one bit per key.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "AnimatorFixture.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/board/FoodTile.h"
#include "game/board/ObstacleTile.h"
#include "game/board/TileFallAnimation.h"
#include "game/board/TileNewAnimation.h"
#include "game/board/TileRemoveAnimation.h"

namespace boardtest {
namespace {

class TileAnimationTest : public AnimatorFixture {};

// The hole mask a fall is given: bit k for each listed key.
std::uint64_t keys(std::initializer_list<int> listed) {
    // Built from a 64-bit one, since the keys reach 63. A key listed twice sets the same bit again
    // and changes nothing.
    std::uint64_t mask = 0;
    for (int key : listed)
        mask |= std::uint64_t{1} << key;
    return mask;
}

// A tile is named by column and row: column 4, row 2 is key 20, which falls to 12. The map changes
// within the call, while the sprite arrives later, between 0.14 and 0.16 s. Two falls started
// together share a single end event.
TEST_F(TileAnimationTest, FallsStartedTogetherEndWithOneEventAndMoveTheMapAtOnce) {
    engine::RefPtr<TileFallAnimation> fall(TileFallAnimation::create());
    FoodTile* a = put(20);
    FoodTile* b = put(21);
    EXPECT_TRUE(fall->moveTileDown(4, 2, 0.0f, &tiles, {}, manager));
    EXPECT_TRUE(fall->moveTileDown(5, 2, 0.0f, &tiles, {}, manager));
    EXPECT_EQ(tiles.at(12), a);
    EXPECT_EQ(tiles.at(13), b);
    EXPECT_EQ(tiles.count(20), 0u);
    tick(0.14f);
    EXPECT_EQ(recorder->count("onEndAllAnimationFall"), 0u);
    tick(0.02f);
    EXPECT_EQ(recorder->count("onEndAllAnimationFall"), 1u);
    EXPECT_EQ(a->getSprite()->getPosition(), board::cellCenter(12));
    // Nothing moves from row 0, into a full cell, or when it cannot fall.
    put(4);
    EXPECT_FALSE(fall->moveTileDown(4, 1, 0.0f, &tiles, {}, manager));
    EXPECT_FALSE(fall->moveTileDown(4, 0, 0.0f, &tiles, {}, manager));
    // Key 22 below the tray is empty, so it is the kind of tile that stops this fall and not a
    // lack of room.
    put(30, ObstacleTile::createWithID(board::kEnigmaTray, 1, 0));
    EXPECT_FALSE(fall->moveTileDown(6, 3, 0.0f, &tiles, {}, manager));
}

// From key 27 the cell below is 19, down-right is 20 and down-left is 18. A fall straight down
// needs no listed hole, but a sideways one does. With both 18 and 20 listed, the tile goes to 20.
TEST_F(TileAnimationTest, ASideFallTakesTheListedHoleDownRightFirst) {
    engine::RefPtr<TileFallAnimation> fall(TileFallAnimation::create());
    put(19);  // the cell below key 27 is taken
    FoodTile* tile = put(27);
    EXPECT_FALSE(fall->moveTileDown(3, 3, 0.0f, &tiles, {}, manager)) << "unlisted holes are not taken";
    ASSERT_TRUE(fall->moveTileDown(3, 3, 0.0f, &tiles, keys({18, 20}), manager));
    EXPECT_EQ(tiles.at(20), tile);
    // Key 44 sits on 36; 37 is a hole nobody listed, 35 a listed one.
    put(36);
    FoodTile* other = put(44);
    ASSERT_TRUE(fall->moveTileDown(4, 5, 0.0f, &tiles, keys({35}), manager));
    EXPECT_EQ(tiles.at(35), other) << "down-left when down-right is not listed";
}

// The board's fall walks the keys its mask names: each must be a key the per-tile rule moves, and
// no other, at the edges of the board too.
TEST(TileFallTargets, TheMaskNamesExactlyTheKeysThatHaveATarget) {
    struct Case {
        const char* name;
        std::uint64_t present;
        std::uint64_t holes;
    };
    // Bit k stands for key k, so the lowest byte is row 0, and clearing 0xff empties that row.
    const std::uint64_t full = ~std::uint64_t{0};
    // The edge cases guard against a diagonal step that wraps around. Down-left of key 16 would be
    // 16 - 9 = 7, at the right end of row 0, and down-right of 15 would be 15 - 7 = 8, at the left
    // end of its own row. In the checkerboard the holes are exactly the cells without a tile.
    const Case cases[] = {
        {"a full board", full, full},
        {"an empty row 0", full & ~std::uint64_t{0xff}, 0},
        {"the first and last columns open under listed holes", full & ~keys({0, 7, 8, 15, 16, 23}),
         keys({0, 7, 8, 15, 16, 23})},
        {"holes beside the edges, listed", full & ~keys({6, 9, 14, 17, 54, 57}),
         keys({6, 9, 14, 17, 54, 57})},
        {"holes beside the edges, unlisted", full & ~keys({6, 9, 14, 17, 54, 57}), 0},
        {"a checkerboard", 0xaa55aa55aa55aa55, 0x55aa55aa55aa55aa},
        {"nothing present", 0, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t mask = TileFallAnimation::fallCandidates(c.present, c.holes);
        for (int key = 0; key < board::kCells; ++key) {
            // A negative target means the tile stays. The mask and the per-tile rule are compared
            // with each other for every key, so a change to one has to be made in the other too.
            EXPECT_EQ((mask >> key & 1) != 0, TileFallAnimation::fallTarget(key, c.present, c.holes) >= 0)
                << "key " << key;
        }
    }
}

TEST_F(TileAnimationTest, ChocolateHopsSlidesAndFadesBeforeTheSlideEnds) {
    engine::RefPtr<TileFallAnimation> fall(TileFallAnimation::create());
    FoodTile* chocolate = put(35);  // row 4
    chocolate->setID(board::kChocolate);
    bool done = false;
    // Rows 4 and 1 are the start and the end of the drop, so the sprite goes from y = 304 to y =
    // 76. The end is told through the callback, not through the event that ends a fall.
    fall->moveTileIngredient(chocolate, 4, 1, 0.0f, &tiles, manager, [&] { done = true; });
    tick(0.15f);
    EXPECT_GT(chocolate->getSprite()->getPositionY(), 4 * 76.0f) << "hopping";
    tick(0.3f);
    EXPECT_LT(chocolate->getSprite()->getPositionY(), 4 * 76.0f) << "sliding";
    EXPECT_EQ(chocolate->getTile()->getOpacity(), 255);
    tick(0.075f);  // 0.525 s: the fade began at 0.52, 0.08 s before the slide ends
    EXPECT_LT(chocolate->getTile()->getOpacity(), 255);
    EXPECT_FALSE(done);
    // Time now stands at 0.725 s, past the end of the slide at 0.60 s, so the tile is in place and
    // the callback has run.
    tick(0.2f);
    EXPECT_FLOAT_EQ(chocolate->getSprite()->getPositionY(), 76.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(recorder->count("onEndAllAnimationFall"), 0u) << "a drop is not a fall";
}

// Key 60 is in row 7, so the tile belongs at y = 532 and starts 100 higher, fully transparent.
// With its delay of 0.1 s the drop ends between 0.24 and 0.26 s.
TEST_F(TileAnimationTest, NewTilesDropInAndTheSweepPlaysItsSoundOnce) {
    engine::RefPtr<TileNewAnimation> drops(TileNewAnimation::create(scene()));
    FoodTile* tile = put(60);
    drops->startNewTileAnimation(tile->getSprite(), tile->getAssetsToAnimate(), 0.1f, manager);
    EXPECT_FLOAT_EQ(tile->getSprite()->getPositionY(), 7 * 76.0f + 100.0f);
    EXPECT_EQ(tile->getTile()->getOpacity(), 0);
    tick(0.24f);
    EXPECT_EQ(recorder->count("onEndAnimationCreateTiles"), 0u);
    tick(0.02f);
    EXPECT_EQ(recorder->count("onEndAnimationCreateTiles"), 1u);
    EXPECT_EQ(recorder->count("activateBoard"), 0u) << "only the sweep posts it";
    EXPECT_FLOAT_EQ(tile->getSprite()->getPositionY(), 7 * 76.0f);
    EXPECT_EQ(tile->getTile()->getOpacity(), 255);

    engine::RefPtr<TileNewAnimation> sweep(TileNewAnimation::create(scene()));
    // Empties the play log first, so that only sounds played from here on are counted. The three
    // tiles start 0.1 s apart, yet the sound and the event may come just once for the whole sweep.
    engine::AudioEngine::clearLog();
    for (int key : {0, 1, 2})
        sweep->startAppearTileAnimation(put(key)->getSprite(), 0.1f * key, manager);
    tick(1.3f);
    EXPECT_EQ(recorder->count("activateBoard"), 1u);
    int sounds = 0;
    for (const auto& entry : engine::AudioEngine::getPlayLog())
        sounds += entry.path == "audio/level_start.mp3";
    EXPECT_EQ(sounds, 1);
}

// The pending count decides when the final event is posted. The effect at key 10 leaves it at 0,
// the removals of 11 and 12 raise it to 2, and key 42 has no tile and adds nothing that would
// later have to end.
TEST_F(TileAnimationTest, RemovalsCountWhatTheyStartAndEffectsDoNot) {
    engine::RefPtr<TileRemoveAnimation> removal(TileRemoveAnimation::create());
    put(10);
    put(11);
    FoodTile* flying = put(12);
    removal->startRemoveTileAnimationAnim(10, 0.0f, &tiles, manager, "tilesVanish_vfx", 1.0f, scene(), -1);
    EXPECT_EQ(removal->getPending(), 0);
    removal->startRemoveTileAnimation(11, 0.0f, &tiles, manager);
    removal->startRemoveTileAnimationTarget(flying, 100.0f, 200.0f, 0.1f, &tiles, manager);
    removal->startRemoveTileAnimation(42, 0.0f, &tiles, manager);  // no tile there
    EXPECT_EQ(removal->getPending(), 2);
    tick(0.26f);
    // Two end events have come while the count fell by only one, so the number of events does not
    // tell how many removals are still running. The flying tile, delayed by 0.1 s, is the one
    // left.
    EXPECT_EQ(recorder->count("onEndAnimationRemove"), 2u);
    EXPECT_EQ(removal->getPending(), 1);
    tick(0.15f);
    EXPECT_EQ(removal->getPending(), 0);
    EXPECT_EQ(recorder->count("onEndAllAnimationRemove"), 1u);
    EXPECT_EQ(flying->getSprite()->getPosition(), engine::Vec2(100.0f, 200.0f));
    for (auto& [key, tile] : tiles)
        tile->getSprite()->removeFromParent();
}

// The event comes between 1.80 and 1.82 s, although this tile starts 0.28 s late and its own fall
// ends at 0.28 + 1.80 = 2.08 s. Code that reacts to the event must therefore expect tiles that are
// still moving.
TEST_F(TileAnimationTest, TheEndOfLevelFallOffReportsAtAFixedTime) {
    engine::RefPtr<TileRemoveAnimation> removal(TileRemoveAnimation::create());
    FoodTile* top = put(60);
    removal->startRemoveTileFinishAnimation(top, 0.28f, manager);
    tick(1.80f);
    EXPECT_EQ(recorder->count("onEndAllAnimationFinish"), 0u);
    tick(0.02f);
    EXPECT_EQ(recorder->count("onEndAllAnimationFinish"), 1u);
    EXPECT_GT(manager->getNumberOfRunningActionsInTarget(top->getTile()), 0u)
        << "its fall still runs until 2.08 s";
    // Brings the time to 2.12 s, just past the end of the delayed fall, when no action may be left
    // on the inner sprite.
    tick(0.3f);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(top->getTile()), 0u);
}

}  // namespace
}  // namespace boardtest
