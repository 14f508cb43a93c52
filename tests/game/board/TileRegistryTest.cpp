// The board's hold on its tiles: one reference per tile placed, handed on or let go once.
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "game/board/FoodTile.h"
#include "game/board/TileRegistry.h"

namespace boardtest {
namespace {

using TileRegistryTest = BoardFixture;

TEST_F(TileRegistryTest, EachTileIsHeldOnceWhateverTheOrderOfPlacing) {
    std::vector<engine::RefPtr<FoodTile>> tiles;
    for (int i = 0; i < 12; ++i)
        tiles.emplace_back(FoodTile::createWithID(i % 5));
    // The references besides the registry's (this test's, a pending autorelease).
    const unsigned int others = tiles.front()->getReferenceCount();
    TileRegistry registry;
    // Placed out of order, one of them twice: the extra reference goes at once.
    for (size_t i : {5u, 0u, 11u, 3u, 3u, 8u, 1u, 10u, 2u, 9u, 4u, 7u, 6u}) {
        tiles[i]->retain();
        registry.own(tiles[i].get());
    }
    EXPECT_EQ(registry.size(), tiles.size());
    for (const auto& tile : tiles) {
        EXPECT_TRUE(registry.owns(tile.get()));
        EXPECT_EQ(tile->getReferenceCount(), others + 1);
    }
    // Handed on: the caller has the reference; a second hand-over finds nothing.
    EXPECT_TRUE(registry.disown(tiles[3].get()));
    EXPECT_FALSE(registry.disown(tiles[3].get()));
    EXPECT_FALSE(registry.owns(tiles[3].get()));
    EXPECT_EQ(tiles[3]->getReferenceCount(), others + 1);
    tiles[3]->release();
    // Let go: the reference goes once.
    registry.release(tiles[8].get());
    registry.release(tiles[8].get());
    EXPECT_EQ(tiles[8]->getReferenceCount(), others);
    registry.releaseAll();
    EXPECT_EQ(registry.size(), 0u);
    for (const auto& tile : tiles)
        EXPECT_EQ(tile->getReferenceCount(), others);
}

}  // namespace
}  // namespace boardtest
