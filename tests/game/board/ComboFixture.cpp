/*
 * Sets up a board with combos at chosen keys, fires a chain and works out what it did by comparing
 * tiles before and after. A test calls play() first and then fire(), which takes the snapshot that
 * the queries and advance() read. Tiles to be timed are named with track() after that, and
 * advance() then notes when each begins to shrink or grow.
 */
#include "ComboFixture.h"

#include "engine/scene/Sprite.h"
#include "game/board/FoodBoard.h"

namespace boardtest {

std::set<int> keys(std::initializer_list<int> list) {
    return std::set<int>(list);
}

std::set<int> join(std::initializer_list<std::set<int>> sets) {
    std::set<int> all;
    for (const auto& set : sets)
        all.insert(set.begin(), set.end());
    return all;
}

void ComboFixture::play(const std::map<int, std::string>& cells, const std::map<int, int>& combos,
                        int level) {
    std::map<int, std::string> board = {{56, "7"}, {57, "7"}, {58, "7"}};
    // The given cells are written after the three 7s, so a test can replace those too.
    for (const auto& [key, code] : cells)
        board[key] = code;
    loadLevel(level, apartRows(board));
    buildBoard();
    startPlay();
    for (const auto& [key, id] : combos)
        placeCombo(key, id);
}

void ComboFixture::fire(const std::vector<int>& path) {
    before.clear();
    for (const auto& [key, tile] : *map())
        before[key] = tile;
    recorder->names.clear();
    recorder->comboMoves.clear();
    recorder->moves.clear();
    elapsed = 0.0f;
    chain(path);
}

std::set<int> ComboFixture::cleared() const {
    // Tiles are compared by identity, not by key, so one that has only fallen does not count as
    // cleared.
    std::set<FoodTile*> now;
    for (const auto& [key, tile] : *map())
        now.insert(tile);
    std::set<int> gone;
    for (const auto& [key, tile] : before) {
        if (!now.count(tile.get())) gone.insert(key);
    }
    return gone;
}

bool ComboFixture::stays(int key) const {
    for (const auto& [at, tile] : *map()) {
        if (tile == before.at(key).get()) return true;
    }
    return false;
}

std::map<int, int> ComboFixture::foodsOf(const std::set<int>& cells) const {
    std::map<int, int> counts;
    // at() throws for a key that held no tile when the chain was fired.
    for (int key : cells)
        ++counts[before.at(key)->getID()];
    return counts;
}

void ComboFixture::track(const std::set<int>& cells) {
    tracked_ = cells;
    started_.clear();
    for (int key : cells)
        started_[key] = -1.0f;
}

void ComboFixture::advance(float seconds) {
    const float dt = 1.0f / 60.0f;
    // Half a frame is added before truncating, so that rounding cannot lose one: 0.1 s gives 6.5,
    // hence 6 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
        step(1, dt);
        elapsed += dt;
        for (int key : tracked_) {
            const engine::Sprite* sprite = before.at(key)->getSprite();
            // Only the first change of scale is kept; later frames leave the time alone.
            if (started_[key] < 0.0f && sprite->getScaleX() != 1.0f) started_[key] = elapsed;
        }
    }
}

}  // namespace boardtest
