/*
 * Plays a typed list of cells as one touch gesture on the level's board. The first cell is
 * pressed, the others are dragged over and the last is released, and the board's HandlingChain is
 * asked before each of these touches whether it would accept it. The game is stepped after the
 * press and after each drag, so the live chain should grow by one cell at a time, and its size is
 * checked to confirm that. A refusal between press and release ends in a cancelled touch. The
 * handler's refusal codes become sentences that name the cell or chain at fault.
 */
#include "desktop/TypedChain.h"

#include <algorithm>

#include "desktop/BoardWords.h"
#include "desktop/LevelRun.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/board/UtilsBoard.h"
#include "game/level/InGameScene.h"

namespace moxiban::desktop {

namespace {

using Refusal = HandlingChain::Refusal;
using BoardWords::cellName;

// The food the live chain is of, as its food tiles show it.
std::string chainFood(const HandlingChain& handling) {
    // Goes from the newest tile back and skips combos and food boxes, which do not tell which food
    // the chain is of.
    for (auto it = handling.getChain().rbegin(); it != handling.getChain().rend(); ++it) {
        FoodTile* tile = it->tile.get();
        if (!tile->isCombo() && tile->getObstacle() != board::kFoodBox)
            return BoardWords::foodText(tile->getID());
    }
    // Reached when the chain holds nothing but combos and food boxes.
    return "its food";
}

// `previous` is read for NOT_NEIGHBOUR alone, so the caller passes -1 for the first cell, which
// has none before it.
std::string cellRefusal(Refusal why, bool starting, const BoardMap& map, const HandlingChain& handling,
                        int key, int previous) {
    const std::string cell = cellName(key);
    const std::string tile = BoardWords::tileText(map, key);
    switch (why) {
        case Refusal::HOLE:
            return cell + " is a hole: there is no tile to chain";
        case Refusal::NOT_ALLOWED:
            return cell + " is not a cell the tutorial allows now";
        case Refusal::UNSELECTABLE:
            return cell + " cannot " + (starting ? "start" : "join") + " a chain: it is " + tile;
        case Refusal::CANNOT_START:
            return cell + " cannot start a chain: it is " + tile + ", which only joins a lone ice cream";
        case Refusal::OTHER_FOOD:
            return cell + " is another food: " + tile + ", and the chain is of " + chainFood(handling);
        case Refusal::MIXING:
            // The key is counted first because `at` throws for a cell without a tile.
            if (map.count(key) && map.at(key)->getObstacle() == board::kFoodBox) {
                return cell + " cannot join this chain: a food box joins only a lone ice cream";
            }
            return cell + " cannot join this chain: the combo rules keep " + tile + " out (type rules)";
        case Refusal::NOT_NEIGHBOUR:
            return cell + " is not next to " + cellName(previous) +
                   ": each cell must be one of the eight around the one before";
        default:
            return cell + " cannot join this chain";
    }
}

std::string releaseRefusal(Refusal why, const BoardMap& map, const std::vector<int>& keys) {
    const std::string chain = BoardWords::chainText(keys);
    switch (why) {
        case Refusal::TOO_SHORT:
            return chain + " is too short: a chain needs three or more of one food";
        case Refusal::NEEDS_FOOD: {
            // Looks for the ice cream through the helper combo tile, so the message can name one
            // cell; if none is found, the whole chain is named.
            auto iceCream = std::find_if(keys.begin(), keys.end(), [&](int key) {
                auto it = map.find(key);
                return it != map.end() &&
                       UtilsBoard::getHelperComboTile(it->second)->getID() == board::kIceCream;
            });
            const std::string cell = iceCream == keys.end() ? chain : cellName(*iceCream);
            return cell + " is an ice cream: it needs food of one kind or food boxes with it";
        }
        case Refusal::INCOMPLETE:
            return chain + " is not the whole chain the tutorial asks for";
        default:
            return chain + " is no move: this mix of combos, food and boxes does not fire (type rules)";
    }
}

}  // namespace

TypedChain::Verdict TypedChain::play(LevelRun& run, const std::vector<int>& keys) {
    if (keys.empty()) return {false, "no cell given"};
    if (std::string why = run.whyNoChain(); !why.empty())
        return {false, "the board takes no chain now: " + why};
    FoodBoard* board = run.scene()->getBoard();
    HandlingChain* handling = board->getHandling();
    const BoardMap& map = *board->getMap();

    // Asked before any touch is sent, so a refusal here leaves no gesture to cancel.
    if (Refusal why = handling->startRefusal(keys.front()); why != Refusal::NONE) {
        return {false, cellRefusal(why, true, map, *handling, keys.front(), -1)};
    }
    run.touchCell(LevelRun::Touch::PRESS, keys.front());
    run.step();
    // The step after the cancel lets the game run once with the gesture ended before the verdict
    // goes back.
    auto refuse = [&](const std::string& text, int at) {
        run.touchCell(LevelRun::Touch::CANCEL, at);
        run.step();
        return Verdict{false, text};
    };
    if (handling->getChain().size() != 1)
        return refuse(cellName(keys.front()) + " did not take the touch", keys.front());
    // On entry to each round the live chain holds exactly i cells, and the finger rests on keys[i
    // - 1].
    for (size_t i = 1; i < keys.size(); ++i) {
        const int key = keys[i];
        const int previous = keys[i - 1];
        // Searches only the cells before i: for a1 b1 a1, the round with i = 2 finds a1 at index 0
        // and refuses it.
        if (std::find(keys.begin(), keys.begin() + static_cast<long>(i), key) !=
            keys.begin() + static_cast<long>(i)) {
            return refuse(cellName(key) + " is twice in the chain: each cell is chained once", previous);
        }
        size_t anchor = 0;
        // `anchor` is the chain index the cell would be joined after. With three cells chained,
        // the last gives 2 + 1 == 3 and passes, while anchor 0 gives 1 and becomes NOT_NEIGHBOUR.
        Refusal why = handling->joinRefusal(key, &anchor);
        // The handler would join the cell after an earlier one beside it and drop the rest.
        if (why == Refusal::NONE && anchor + 1 != handling->getChain().size()) why = Refusal::NOT_NEIGHBOUR;
        if (why != Refusal::NONE)
            return refuse(cellRefusal(why, false, map, *handling, key, previous), previous);
        run.touchCell(LevelRun::Touch::DRAG, key);
        run.step();
        // The drag has already moved the finger, so this cancel is made at `key`, not at
        // `previous`.
        if (handling->getChain().size() != i + 1)
            return refuse(cellName(key) + " did not take the touch", key);
    }
    // The reason must be read while the chain is still live, before the release ends it. The
    // release is sent either way, and running the game on afterwards is left to the caller.
    const Refusal why = handling->releaseRefusal();
    const std::string refusal = why == Refusal::NONE ? "" : releaseRefusal(why, map, keys);
    run.touchCell(LevelRun::Touch::RELEASE, keys.back());
    return {why == Refusal::NONE, refusal};
}

}  // namespace moxiban::desktop
