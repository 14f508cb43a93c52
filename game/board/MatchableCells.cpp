#include "game/board/MatchableCells.h"

#include "game/board/FoodTile.h"

namespace {

constexpr std::uint64_t kFirstColumn = 0x0101010101010101;
constexpr std::uint64_t kLastColumn = kFirstColumn << (board::kColumns - 1);

// `cells` and their eight neighbours; rows do not wrap.
std::uint64_t grown(std::uint64_t cells) {
    const std::uint64_t notLast = cells & ~kLastColumn;
    const std::uint64_t notFirst = cells & ~kFirstColumn;
    const std::uint64_t rows = cells | (notLast << 1) | (notFirst >> 1);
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
    std::uint64_t group = cells & (std::uint64_t{1} << key);
    while (group != 0) {
        const std::uint64_t next = grown(group) & cells;
        if (next == group) break;
        group = next;
    }
    return group;
}
