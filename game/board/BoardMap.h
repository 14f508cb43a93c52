#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>

class FoodTile;

// Board key -> tile over the 64 cells; an absent key is a hole. It has the part of a std::map's interface
// the board uses, and its walks run in ascending key order as a map's do, but each cell's entry lives in
// place: filling, emptying and looking up cost no heap and no tree walk. An iterator stays valid while
// other keys come and go, and a walk sees keys added ahead of it, as with a map. Keys off the board are
// never present; inserting one throws std::out_of_range.
class BoardMap {
public:
    static constexpr int kCells = 64;
    using key_type = int;
    using mapped_type = FoodTile*;
    using value_type = std::pair<const int, FoodTile*>;
    using size_type = std::size_t;

    template <bool Const>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = BoardMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using Owner = std::conditional_t<Const, const BoardMap*, BoardMap*>;

        Iterator() = default;
        Iterator(Owner owner, int cell) : owner_(owner), cell_(cell) {}
        // An iterator converts to a const one.
        template <bool Other>
        requires(Const && !Other) Iterator(const Iterator<Other>& other)
            : owner_(other.owner_), cell_(other.cell_) {}

        reference operator*() const { return owner_->cells_[static_cast<std::size_t>(cell_)]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            cell_ = owner_->nextFrom(cell_ + 1);
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return cell_ == other.cell_; }

    private:
        template <bool>
        friend class Iterator;
        friend class BoardMap;

        Owner owner_ = nullptr;
        int cell_ = kCells;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    BoardMap() : cells_(emptyCells(std::make_index_sequence<kCells>())) {}
    BoardMap(std::initializer_list<value_type> entries) : BoardMap() {
        for (const value_type& entry : entries)
            insert(entry);
    }
    BoardMap(const BoardMap&) = default;
    BoardMap& operator=(const BoardMap& other) {
        if (this == &other) return *this;
        present_ = other.present_;
        for (std::size_t i = 0; i < kCells; ++i)
            cells_[i].second = other.cells_[i].second;
        return *this;
    }

    iterator begin() { return {this, nextFrom(0)}; }
    iterator end() { return {this, kCells}; }
    const_iterator begin() const { return {this, nextFrom(0)}; }
    const_iterator end() const { return {this, kCells}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    bool empty() const { return present_ == 0; }
    size_type size() const { return static_cast<size_type>(std::popcount(present_)); }
    void clear() { present_ = 0; }

    bool contains(int key) const { return onBoard(key) && (present_ & bit(key)) != 0; }
    // The tile at `key`; null for a hole or a key off the board.
    FoodTile* tileAt(int key) const {
        return contains(key) ? cells_[static_cast<std::size_t>(key)].second : nullptr;
    }
    // The lowest key holding `tile`, or -1 when no key does.
    int keyOf(const FoodTile* tile) const {
        for (std::uint64_t rest = present_; rest != 0; rest &= rest - 1) {
            const int key = std::countr_zero(rest);
            if (cells_[static_cast<std::size_t>(key)].second == tile) return key;
        }
        return -1;
    }
    // Bit k is set when key k is present.
    std::uint64_t keyMask() const { return present_; }
    size_type count(int key) const { return contains(key) ? 1 : 0; }
    iterator find(int key) { return {this, contains(key) ? key : kCells}; }
    const_iterator find(int key) const { return {this, contains(key) ? key : kCells}; }

    FoodTile*& at(int key) {
        if (!contains(key)) throw std::out_of_range("BoardMap::at: no tile at that key");
        return cells_[static_cast<std::size_t>(key)].second;
    }
    FoodTile* at(int key) const {
        if (!contains(key)) throw std::out_of_range("BoardMap::at: no tile at that key");
        return cells_[static_cast<std::size_t>(key)].second;
    }
    // An absent key is added with no tile, as a map's operator[] does.
    FoodTile*& operator[](int key) {
        if (!contains(key)) {
            checkOnBoard(key);
            present_ |= bit(key);
            cells_[static_cast<std::size_t>(key)].second = nullptr;
        }
        return cells_[static_cast<std::size_t>(key)].second;
    }
    // Adds the entry unless its key is present; answers where the key's entry is and whether it was added.
    std::pair<iterator, bool> insert(const value_type& entry) { return emplace(entry.first, entry.second); }
    std::pair<iterator, bool> emplace(int key, FoodTile* tile) {
        if (contains(key)) return {iterator(this, key), false};
        checkOnBoard(key);
        present_ |= bit(key);
        cells_[static_cast<std::size_t>(key)].second = tile;
        return {iterator(this, key), true};
    }
    size_type erase(int key) {
        if (!contains(key)) return 0;
        present_ &= ~bit(key);
        return 1;
    }
    iterator erase(const_iterator where) {
        erase(where.cell_);
        return {this, nextFrom(where.cell_ + 1)};
    }
    iterator erase(iterator where) { return erase(const_iterator(where)); }

    bool operator==(const BoardMap& other) const {
        if (present_ != other.present_) return false;
        for (const auto& [key, tile] : *this) {
            if (other.cells_[static_cast<std::size_t>(key)].second != tile) return false;
        }
        return true;
    }

private:
    template <std::size_t... Cell>
    static std::array<value_type, kCells> emptyCells(std::index_sequence<Cell...>) {
        return {{value_type(static_cast<int>(Cell), nullptr)...}};
    }
    static bool onBoard(int key) { return key >= 0 && key < kCells; }
    static void checkOnBoard(int key) {
        if (!onBoard(key)) throw std::out_of_range("BoardMap: a key off the board");
    }
    static std::uint64_t bit(int key) { return std::uint64_t{1} << key; }
    // The first present key at or after `cell` (kCells when none).
    int nextFrom(int cell) const {
        if (cell >= kCells) return kCells;
        const std::uint64_t rest = present_ & (~std::uint64_t{0} << cell);
        return rest ? std::countr_zero(rest) : kCells;
    }

    std::array<value_type, kCells> cells_;
    std::uint64_t present_ = 0;
};
