/*
 * Marks the valid keys in a 64-bit mask and then scans it column by column, so input order and
 * duplicates do not matter: {9, 1, 9} gives column 1 with (0, 1) and (1, 9).
 */
#include "game/board/ColumnGroups.h"

#include <cstdint>

ColumnGroups::ColumnGroups(const std::vector<int>& keys) {
    std::uint64_t present = 0;
    for (int key : keys) {
        if (board::isValidKey(key)) present |= std::uint64_t{1} << key;
    }
    std::size_t count = 0;
    for (int column = 0; column < board::kColumns; ++column) {
        const std::size_t first = count;
        for (int row = 0; row < board::kRows; ++row) {
            const int key = board::keyOf(row, column);
            if ((present & (std::uint64_t{1} << key)) != 0) cells_[count++] = Cell(row, key);
        }
        if (count == first) continue;
        columns_[columnCount_++] = Column(column, Rows(cells_.data() + first, cells_.data() + count));
    }
}
