/*
 * Turns the tile map into one 64-bit mask per food, then answers group questions with shifts and
 * masks alone. The constructor fills the masks, `of` looks one up, and `groupOf` grows a start
 * cell inside it until nothing is added. `withTwoNeighbours` picks the cells from which the search
 * for groups of three starts.
 */
#include "game/board/MatchableCells.h"

#include "game/board/FoodTile.h"

namespace {

constexpr std::uint64_t kFirstColumn = 0x0101010101010101;
constexpr std::uint64_t kLastColumn = kFirstColumn << (board::kColumns - 1);

// `cells` and their eight neighbours; rows do not wrap.
std::uint64_t grown(std::uint64_t cells) {
    // Key 7 shifted left would become key 8, the start of the next row, so each edge column is
    // dropped before its sideways shift.
    const std::uint64_t notLast = cells & ~kLastColumn;
    const std::uint64_t notFirst = cells & ~kFirstColumn;
    const std::uint64_t rows = cells | (notLast << 1) | (notFirst >> 1);
    // Shifting the widened rows also gives the diagonals: key 9 widens to 8 to 10, then adds 0 to
    // 2 and 16 to 18.
    return rows | (rows << board::kColumns) | (rows >> board::kColumns);
}

}  // namespace

MatchableCells::MatchableCells(const BoardMap& map) {
    for (const auto& [key, tile] : map) {
        if (!tile || !tile->shouldMatch() || tile->isCombo() || tile->isSpent()) continue;
        const int id = tile->getID();
        const std::uint64_t cell = std::uint64_t{1} << key;
        if (id >= 0 && id < kDirectIds) {
            direct_[static_cast<std::size_t>(id)] |= cell;
            continue;
        }
        int at = 0;
        while (at < others_ && otherIds_[static_cast<std::size_t>(at)] != id)
            ++at;
        // A new id takes the next slot; a key adds one at most, so a slot per cell is enough.
        if (at == others_) {
            otherIds_[static_cast<std::size_t>(at)] = id;
            ++others_;
        }
        otherMasks_[static_cast<std::size_t>(at)] |= cell;
    }
}

std::uint64_t MatchableCells::of(int foodId) const {
    if (foodId >= 0 && foodId < kDirectIds) return direct_[static_cast<std::size_t>(foodId)];
    for (int at = 0; at < others_; ++at) {
        if (otherIds_[static_cast<std::size_t>(at)] == foodId)
            return otherMasks_[static_cast<std::size_t>(at)];
    }
    return 0;
}

std::uint64_t MatchableCells::groupOf(int key, int foodId) const {
    if (!board::isValidKey(key)) return 0;
    const std::uint64_t cells = of(foodId);
    return groupFrom(cells & (std::uint64_t{1} << key), cells);
}

std::uint64_t MatchableCells::groupFrom(std::uint64_t start, std::uint64_t cells) {
    std::uint64_t group = start;
    while (group != 0) {
        // `grown` keeps the group's own cells, so the group can only gain, and an unchanged result
        // means it is complete.
        const std::uint64_t next = grown(group) & cells;
        if (next == group) break;
        group = next;
    }
    return group;
}

std::uint64_t MatchableCells::withTwoNeighbours(std::uint64_t cells) {
    // Bit k of each: the neighbour of key k in one direction is one of `cells`; rows do not wrap.
    const std::uint64_t toRight = ~kLastColumn;
    const std::uint64_t toLeft = ~kFirstColumn;
    const std::uint64_t neighbours[] = {
        (cells >> 1) & toRight,
        (cells << 1) & toLeft,
        cells >> board::kColumns,
        cells << board::kColumns,
        (cells >> (board::kColumns + 1)) & toRight,
        (cells >> (board::kColumns - 1)) & toLeft,
        (cells << (board::kColumns - 1)) & toRight,
        (cells << (board::kColumns + 1)) & toLeft,
    };
    std::uint64_t once = 0;
    std::uint64_t twice = 0;
    for (std::uint64_t side : neighbours) {
        // `twice` goes before `once`, or a first neighbour would count as a second. With cells 0,
        // 1 and 2, only key 1 is left.
        twice |= once & side;
        once |= side;
    }
    return twice & cells;
}
