#pragma once

#include <map>

#include "engine/base/Geometry.h"
#include "game/board/BoardMap.h"

class FoodTile;

// The board's shared vocabulary: 8 x 8 cells keyed row * 8 + column (row 0 at the bottom), the
// ids a tile can carry, the obstacle kinds and the combo masks.
namespace board {

constexpr int kRows = 8;
constexpr int kColumns = 8;
constexpr int kCells = kRows * kColumns;

// A cell's centre lies at (column * 77, row * 76) in the board's layers.
constexpr float kCellWidth = 77.0f;
constexpr float kCellHeight = 76.0f;
// Touches and money texts are shifted by half a cell so a cell spans its centre +- half a cell.
constexpr float kHalfCellWidth = 38.5f;
constexpr float kHalfCellHeight = 38.0f;

// Ids.
constexpr int kChocolate = 18;
constexpr int kCinnamonRoll = 1000;
constexpr int kIceCream = 1001;
constexpr int kCoffeeMaker = 1002;
constexpr int kBoxFood = 2000;

// Combo masks; a chain's mask is the OR of its combos' masks.
constexpr int kMaskCinnamonRoll = 0xF00;
constexpr int kMaskIceCream = 0x0F0;
constexpr int kMaskCoffeeMaker = 0x00F;

// Obstacle kinds.
enum Obstacle : int {
    kPlain = 0,  // a consumed obstacle, plays as food
    kFoodBox = 1,
    kPackedFood = 2,
    kEnigmaTray = 3,
    kDice = 4,
    kEmptyCell = 5,
    kBasketHorizontal = 6,
    kBasketVertical = 7,
    kBasketSquare = 8,
    kVoidCell = 9,
};

inline bool isValidKey(int key) {
    return key >= 0 && key < kCells;
}
inline int columnOf(int key) {
    return key % kColumns;
}
inline int rowOf(int key) {
    return key / kColumns;
}
inline int keyOf(int row, int column) {
    return row * kColumns + column;
}
inline bool isOnBoard(int row, int column) {
    return row >= 0 && row < kRows && column >= 0 && column < kColumns;
}
inline engine::Vec2 cellCenter(int row, int column) {
    return engine::Vec2(static_cast<float>(column) * kCellWidth, static_cast<float>(row) * kCellHeight);
}
inline engine::Vec2 cellCenter(int key) {
    return cellCenter(rowOf(key), columnOf(key));
}
inline int comboMaskOf(int id) {
    switch (id) {
        case kCinnamonRoll:
            return kMaskCinnamonRoll;
        case kIceCream:
            return kMaskIceCream;
        case kCoffeeMaker:
            return kMaskCoffeeMaker;
        default:
            return 0;
    }
}

}  // namespace board

static_assert(BoardMap::kCells == board::kCells);
