#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardDefs.h"
#include "game/board/ChainTile.h"

class FoodTile;

namespace moxiban::desktop {

// Follows what a chain with combos does to the board: it remembers the board at rest when a chain
// begins, and once the move has taken it tells which cells the blasts cleared (tiles that fell stay
// on the board and are not among them).
class BlastWatch {
public:
    BlastWatch();
    ~BlastWatch();
    BlastWatch(const BlastWatch&) = delete;
    BlastWatch& operator=(const BlastWatch&) = delete;

    // The board as the chain begins.
    void remember(const BoardMap& map);
    // The remembered cells whose tile has left the board since, in key order.
    std::vector<int> cleared(const BoardMap& map) const;
    // Whether a chain fires combos (so that its move is a blast).
    static bool firesCombos(const Chain& chain);
    // "blast clears 9 cells: b3 c3 d3 ...".
    static std::string clearedText(const std::vector<int>& keys);
    // "blast reports 3 x 01 toast, 2 x 02 muffin" ("... no food").
    static std::string reportText(const std::map<int, int>& counts);

private:
    // Held, so that a tile let go since never lends its address to a new one.
    std::vector<std::pair<int, engine::RefPtr<FoodTile>>> board_;
};

}  // namespace moxiban::desktop
