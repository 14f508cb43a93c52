#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "game/board/BoardDefs.h"

// Board keys grouped by column, then by row, both ascending, each key once: walked as
// `for (const auto& [column, rows] : groups) for (const auto& [row, key] : rows)`. It holds its cells in
// place (no heap), so it is neither copied nor moved; keys off the board are left out.
class ColumnGroups {
public:
    // (row, key)
    using Cell = std::pair<int, int>;
    // One column's cells, bottom up.
    class Rows {
    public:
        Rows() : first_(nullptr), last_(nullptr) {}
        Rows(const Cell* first, const Cell* last) : first_(first), last_(last) {}
        const Cell* begin() const { return first_; }
        const Cell* end() const { return last_; }
        std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
        bool empty() const { return first_ == last_; }

    private:
        const Cell* first_;
        const Cell* last_;
    };
    // (column, its rows)
    using Column = std::pair<int, Rows>;

    explicit ColumnGroups(const std::vector<int>& keys);
    ColumnGroups(const ColumnGroups&) = delete;
    ColumnGroups& operator=(const ColumnGroups&) = delete;

    const Column* begin() const { return columns_.data(); }
    const Column* end() const { return columns_.data() + columnCount_; }
    std::size_t size() const { return columnCount_; }
    bool empty() const { return columnCount_ == 0; }

private:
    std::array<Cell, board::kCells> cells_{};
    std::array<Column, board::kColumns> columns_;
    std::size_t columnCount_ = 0;
};
