/*
 * Turns a board map into fixed-width text. toText walks the cells and asks cellCode for each;
 * cellCode picks a mark from the tile's obstacle kind and lets foodCode or comboCode supply the
 * two characters behind it. Nothing is changed on the board.
 */
#include "game/board/BoardText.h"

#include <cstdio>

#include "game/board/FoodTile.h"
#include "game/board/UtilsBoard.h"

namespace BoardText {

namespace {

std::string comboCode(int id) {
    switch (id) {
        case board::kCinnamonRoll:
            return "CR";
        case board::kIceCream:
            return "IC";
        case board::kCoffeeMaker:
            return "CM";
        default:
            return "??";
    }
}

std::string foodCode(int id) {
    // The two special ids are tested before the range check, so they keep their own codes whatever
    // their values are.
    if (id == board::kChocolate) return "CH";
    if (id == board::kBoxFood) return "--";
    if (id < 0 || id > 99) return "??";
    char code[3];
    std::snprintf(code, sizeof code, "%02d", id);
    return code;
}

// One mark and a two-character code (appended: inserting in front trips a false overlap warning).
std::string code(char mark, const std::string& rest) {
    std::string text(1, mark);
    text += rest;
    return text;
}

}  // namespace

std::string cellCode(const BoardMap& map, int key) {
    auto it = map.find(key);
    if (it == map.end()) return " ..";
    FoodTile* tile = it->second;
    switch (tile->getObstacle()) {
        case board::kFoodBox:
            return code('b', foodCode(tile->getID()));
        case board::kPackedFood:
            return code('p', foodCode(tile->getID()));
        case board::kEnigmaTray:
            return code('t', foodCode(tile->getID()));
        case board::kDice:
            return code('d', foodCode(tile->getID()));
        case board::kEmptyCell:
            return " ##";
        case board::kVoidCell:
            return " vv";
        case board::kBasketHorizontal:
        case board::kBasketVertical:
        case board::kBasketSquare:
            // A basket part holding a combo is asked for the held tile's id, not its own. This
            // test comes before isSpent, so a held combo is shown even on a spent part.
            if (tile->isCombo()) return code('k', comboCode(UtilsBoard::getHelperComboTile(tile)->getID()));
            return code('k', tile->isSpent() ? "--" : foodCode(tile->getID()));
        default:
            break;
    }
    if (tile->isCombo()) return code(' ', comboCode(tile->getID()));
    return code(tile->isRotten() ? 'r' : ' ', foodCode(tile->getID()));
}

std::string toText(const BoardMap& map) {
    std::string text;
    for (int row = board::kRows - 1; row >= 0; --row) {
        for (int column = 0; column < board::kColumns; ++column)
            text += cellCode(map, board::keyOf(row, column));
        text += '\n';
    }
    return text;
}

}  // namespace BoardText
