#pragma once

#include <array>
#include <cstdint>

#include "game/board/BoardDefs.h"

// The board's matchable tiles by food as key masks (bit k for key k), read once from the map: the
// groups of the flood fill (`Algorithms::getAdyacentSimilarCells`) come from them by shifts, with no
// walk of the map per cell. A snapshot: it does not follow later changes of the map.
class MatchableCells {
public:
    explicit MatchableCells(const BoardMap& map);

    // The tiles of `foodId` that match, are no combo and are not spent.
    std::uint64_t of(int foodId) const;
    // The cells the flood fill of `foodId` from `key` adds to an empty group: none unless the tile at
    // `key` is one of `of(foodId)`, else those of them connected to it over the eight neighbours.
    std::uint64_t groupOf(int key, int foodId) const;
    // Calls `visit(foodId, group)` for groups of three or more cells, food by food and each food's from
    // its lowest cell, until one call answers true; answers whether one did.
    template <typename Visit>
    bool anyGroupOfThree(Visit&& visit) const {
        for (int id = 0; id < kDirectIds; ++id) {
            if (visitGroupsOfThree(id, direct_[static_cast<std::size_t>(id)], visit)) return true;
        }
        for (int at = 0; at < others_; ++at) {
            if (visitGroupsOfThree(otherIds_[static_cast<std::size_t>(at)],
                                   otherMasks_[static_cast<std::size_t>(at)], visit))
                return true;
        }
        return false;
    }
    // The cells of `cells` with two or more of their eight neighbours in `cells`: every group of three
    // or more holds one, and a group holding one has three or more.
    static std::uint64_t withTwoNeighbours(std::uint64_t cells);
    // How many cells `cells` holds, counted up to `most` at most.
    static int countUpTo(std::uint64_t cells, int most) {
        int count = 0;
        for (; cells != 0 && count < most; cells &= cells - 1)
            ++count;
        return count;
    }

private:
    template <typename Visit>
    bool visitGroupsOfThree(int foodId, std::uint64_t cells, Visit& visit) const {
        if (cells == 0) return false;
        for (std::uint64_t seeds = withTwoNeighbours(cells); seeds != 0;) {
            const std::uint64_t group = groupFrom(seeds & (~seeds + 1), cells);
            if (visit(foodId, group)) return true;
            seeds &= ~group;
        }
        return false;
    }
    // The cells of `cells` connected to `start` (a cell of them) over the eight neighbours.
    static std::uint64_t groupFrom(std::uint64_t start, std::uint64_t cells);

    // The foods' ids are small: those below this have a mask each, others share the list below.
    static constexpr int kDirectIds = 32;
    std::array<std::uint64_t, kDirectIds> direct_{};
    // Other ids (what an obstacle may carry), in the order first met.
    std::array<int, board::kCells> otherIds_{};
    std::array<std::uint64_t, board::kCells> otherMasks_{};
    int others_ = 0;
};
