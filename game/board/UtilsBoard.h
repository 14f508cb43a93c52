#pragma once

#include <vector>

class FoodTile;

// Basket helpers: rules that ask for a tile's combo ask it of `getHelperComboTile`.
class UtilsBoard {
public:
    // Kinds 6, 7 and 8.
    static bool isBasketTile(FoodTile* tile);
    // The combo a basket part holds, else the tile itself.
    static FoodTile* getHelperComboTile(FoodTile* tile);
    // The keys of the basket `key` belongs to, its first part first (only `key` for other tiles).
    static std::vector<int> getBasketKeys(FoodTile* tile, int key);
};
