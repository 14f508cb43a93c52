#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "BoardFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardRandom.h"
#include "game/board/BoardText.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/board/TileRegistry.h"
#include "game/board/UtilsBoard.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/GameManager.h"

namespace boardtest {
namespace {

// Plays many random legal chains on every bundled level under fixed seeds and checks, after every
// move, that the board settled whole: unlocked, nothing left that could still fall, every tile at
// its cell and held by the board. The board is then destroyed and must leave nothing behind.
class BoardSoakTest : public BoardFixture {
protected:
    static constexpr int kMovesPerRun = 25;

    bool joins(FoodTile* tile, int id) const {
        return tile && tile->isSelectionable() && !tile->isCombo() &&
               tile->getObstacle() != board::kFoodBox && tile->getID() == id;
    }

    // A chain the rules accept: a combo that fires alone, an ice cream with a neighbour, or a walk of
    // 3 to 11 tiles of one food. Empty when the board offers none.
    std::vector<int> randomChain() {
        std::vector<int> starts;
        for (const auto& [key, tile] : *map()) {
            if (tile->isSelectionable() && tile->canSelectedFirst() &&
                !(UtilsBoard::isBasketTile(tile) && tile->isSpent())) {
                starts.push_back(key);
            }
        }
        std::shuffle(starts.begin(), starts.end(), rng);
        const size_t wanted = std::uniform_int_distribution<size_t>(3, 11)(rng);
        for (int start : starts) {
            FoodTile* tile = tileAt(start);
            if (tile->isCombo()) {
                if (tile->isOneMatchable()) return {start};
                for (int next : neighbours(start)) {
                    FoodTile* other = tileAt(next);
                    if (other && other->isSelectionable() && !other->isCombo() &&
                        other->getObstacle() != board::kFoodBox) {
                        return {start, next};
                    }
                }
                continue;
            }
            std::vector<int> path = {start};
            while (path.size() < wanted) {
                std::vector<int> options;
                for (int next : neighbours(path.back())) {
                    if (joins(tileAt(next), tile->getID()) &&
                        std::find(path.begin(), path.end(), next) == path.end()) {
                        options.push_back(next);
                    }
                }
                if (options.empty()) break;
                path.push_back(options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(rng)]);
            }
            if (path.size() >= 3) return path;
        }
        return {};
    }

    static std::vector<int> neighbours(int key) {
        std::vector<int> out;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int row = board::rowOf(key) + dr;
                const int column = board::columnOf(key) + dc;
                if ((dr || dc) && board::isOnBoard(row, column)) out.push_back(board::keyOf(row, column));
            }
        }
        return out;
    }

    void checkSettled(const std::string& where) {
        ASSERT_EQ(handling()->getLockCounter(), 0) << where;
        ASSERT_TRUE(handling()->isEnabled()) << where;
        ASSERT_EQ(stillMoving(*map()), "") << where << "\n" << BoardText::toText(*map());
        for (const auto& [key, tile] : *map()) {
            ASSERT_TRUE(board->getTileRegistry()->owns(tile)) << where << " key " << key;
            ASSERT_EQ(tile->getSprite()->getPosition(), board::cellCenter(key)) << where << " key " << key;
            // A basket part that was hit shows nothing of its own; one holding a combo shows the combo.
            FoodTile* shown = UtilsBoard::getHelperComboTile(tile);
            if (UtilsBoard::isBasketTile(tile) && shown == tile && tile->isSpent()) continue;
            ASSERT_NE(shown->getSprite()->getParent(), nullptr) << where << " key " << key;
        }
    }

    std::mt19937 rng;
};

TEST_F(BoardSoakTest, RandomChainsOnEveryBundledLevelSettleWholeAndLeaveNothingBehind) {
    int dispatched = 0;
    int levels = 0;
    auto bundled = [](int level) {
        return engine::FileUtils::getInstance()->isFileExist("levels/level_" + std::to_string(level) +
                                                             ".xml");
    };
    for (int level = 1; bundled(level); ++level) {
        ++levels;
        for (long seed : {1L, 20'260'101L}) {
            const std::string where = "level " + std::to_string(level) + " seed " + std::to_string(seed);
            BoardRandom::setTimeSource([seed] { return seed; });
            rng.seed(static_cast<unsigned>(seed + level));
            managers::GameManager::getInstance()->resetGame();
            loadBundledLevel(level);
            // Moves enough for the whole run: the level's end belongs to the level scene.
            managers::GameManager::getInstance()->setGameData(1000, 100);
            engine::AutoreleasePool::getInstance().clear();
            const auto live = engine::Ref::liveCount();
            buildBoard();
            startPlay();
            for (int move = 0; move < kMovesPerRun; ++move) {
                const std::vector<int> path = randomChain();
                if (path.empty()) break;
                const size_t before = recorder->count("onMatchTiles");
                chain(path);
                if (recorder->count("onMatchTiles") == before) continue;
                ++dispatched;
                ASSERT_TRUE(settle(30.0f)) << where << " move " << move << "\n" << BoardText::toText(*map());
                checkSettled(where + " move " + std::to_string(move));
                if (HasFatalFailure()) return;
            }
            // Let the last removals finish, then the board goes and must leave nothing.
            run(2.0f);
            destroyBoard();
            EXPECT_EQ(engine::Ref::liveCount(), live) << where;
        }
    }
    EXPECT_GE(levels, 15);
    EXPECT_GT(dispatched, 500);
}

}  // namespace
}  // namespace boardtest
