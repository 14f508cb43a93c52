/*
 * Copies the board before a move and afterwards subtracts the tiles still in play, so what remains
 * are the cells the blasts emptied. remember() has to run first, because cleared() compares with
 * the last copy taken. The static helpers share no state with them; they judge a chain or put
 * results into words.
 */
#include "desktop/BlastWatch.h"

#include <set>

#include "desktop/BoardWords.h"
#include "game/board/FoodTile.h"

namespace moxiban::desktop {

BlastWatch::BlastWatch() = default;

BlastWatch::~BlastWatch() = default;

void BlastWatch::remember(const BoardMap& map) {
    board_.clear();
    for (const auto& [key, tile] : map)
        board_.emplace_back(key, tile);
}

std::vector<int> BlastWatch::cleared(const BoardMap& map) const {
    std::set<const FoodTile*> now;
    for (const auto& [key, tile] : map)
        now.insert(tile);
    std::vector<int> gone;
    for (const auto& [key, tile] : board_) {
        // The test is on the tile, not on its key: one that fell to a lower cell is still in
        // `now`, so its old key is left out.
        if (!now.count(tile.get())) gone.push_back(key);
    }
    return gone;
}

bool BlastWatch::firesCombos(const Chain& chain) {
    for (const ChainTile& element : chain) {
        if (element.tile->isCombo()) return true;
    }
    return false;
}

std::string BlastWatch::clearedText(const std::vector<int>& keys) {
    const std::string count = std::to_string(keys.size()) + (keys.size() == 1 ? " cell" : " cells");
    return "blast clears " + count + (keys.empty() ? "" : ": " + BoardWords::chainText(keys));
}

std::string BlastWatch::reportText(const std::map<int, int>& counts) {
    std::string text;
    for (const auto& [id, count] : counts) {
        // A map holding nothing but zero counts ends up as "no food".
        if (count <= 0) continue;
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " x " + BoardWords::foodText(id);
    }
    return "blast reports " + (text.empty() ? std::string("no food") : text);
}

}  // namespace moxiban::desktop
