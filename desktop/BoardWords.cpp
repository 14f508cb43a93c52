/*
 * Translates between what the player types or reads and the board's integer keys, in both
 * directions. parseChain() splits a line and hands each word to parseCell(), while chainText()
 * goes back through cellName(). tileText() describes a cell by its obstacle first and by its food
 * second, with names from the game's product list. Nothing is kept between calls.
 */
#include "desktop/BoardWords.h"

#include <algorithm>
#include <cctype>

#include "game/board/FoodTile.h"
#include "game/board/UtilsBoard.h"
#include "game/content/GameXMLReader.h"

namespace moxiban::desktop::BoardWords {

namespace {

// A combo id without a case of its own still gets readable words, "a combo".
std::string comboText(int id) {
    switch (id) {
        case board::kCinnamonRoll:
            return "a cinnamon roll";
        case board::kIceCream:
            return "an ice cream";
        case board::kCoffeeMaker:
            return "a coffee maker";
        default:
            return "a combo";
    }
}

}  // namespace

// The length test comes first because both characters are read by index. "C4" gives column 2 and
// row 3; other characters give numbers outside the board, such as row -1 for "a0", which
// isOnBoard() turns away.
int parseCell(const std::string& name) {
    if (name.size() != 2) return -1;
    const int column = std::tolower(static_cast<unsigned char>(name[0])) - 'a';
    const int row = name[1] - '1';
    if (!board::isOnBoard(row, column)) return -1;
    return board::keyOf(row, column);
}

std::string cellName(int key) {
    if (!board::isValidKey(key)) return "??";
    std::string name(1, static_cast<char>('a' + board::columnOf(key)));
    name += static_cast<char>('1' + board::rowOf(key));
    return name;
}

bool parseChain(const std::string& line, std::vector<int>& keys, std::string& refusal) {
    keys.clear();
    refusal.clear();
    std::string spaced = line;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    size_t at = 0;
    while (at < spaced.size()) {
        const size_t start = spaced.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        // The last word has no separator after it, so find_first_of() gives npos; min() turns that
        // into the end of the line, which also ends the loop.
        const size_t end = std::min(spaced.find_first_of(" \t", start), spaced.size());
        const std::string word = spaced.substr(start, end - start);
        const int key = parseCell(word);
        if (key < 0) {
            // At most 16 characters of the word are quoted, so a long typed line can't flood the
            // message.
            refusal = "not a cell: '" + word.substr(0, 16) +
                      "' (columns a to h, rows 1 to 8; a1 is the bottom left)";
            keys.clear();
            return false;
        }
        // No chain holds a cell twice, so none is longer than the board: a longer line is refused
        // before anything of it is played.
        if (keys.size() == static_cast<size_t>(board::kCells)) {
            refusal = "refused: a chain has at most " + std::to_string(board::kCells) +
                      " cells, each of the board's once; this one has more";
            keys.clear();
            return false;
        }
        // Keys keep the order typed, since a chain is a path. A repeated cell is passed on as it
        // stands.
        keys.push_back(key);
        at = end;
    }
    if (keys.empty()) refusal = "no cell given";
    return !keys.empty();
}

std::string chainText(const std::vector<int>& keys) {
    std::string text;
    for (int key : keys) {
        if (!text.empty()) text += ' ';
        text += cellName(key);
    }
    return text;
}

// Ids from 0 to 9 get a leading zero, so 7 reads "07" and 12 reads "12". A product that is missing
// or has an empty name leaves the code alone, without a trailing space.
std::string foodText(int id) {
    if (id == board::kBoxFood) return "b-- food box";
    std::string code = id >= 0 && id < 10 ? "0" + std::to_string(id) : std::to_string(id);
    if (id == board::kChocolate) code = "CH";
    for (const product& food : GameXMLReader::getInstance()->getProducts()) {
        if (food.id == id && !food.name.empty()) return code + " " + food.name;
    }
    return code;
}

// The order of the tests decides the wording: an obstacle hides what the tile would otherwise be
// called, and only a tile whose obstacle has no case reaches the combo, chocolate and rotten tests
// below.
std::string tileText(const BoardMap& map, int key) {
    auto it = map.find(key);
    if (it == map.end()) return "a hole";
    FoodTile* tile = it->second;
    const std::string food = foodText(tile->getID());
    switch (tile->getObstacle()) {
        case board::kFoodBox:
            return "a food box";
        case board::kPackedFood:
            return "packed " + food;
        case board::kEnigmaTray:
            return "an enigma tray";
        case board::kDice:
            return "a dice showing " + food;
        case board::kEmptyCell:
            return "an empty cell";
        case board::kVoidCell:
            return "a void cell";
        case board::kBasketHorizontal:
        case board::kBasketVertical:
        case board::kBasketSquare:
            // For a combo in a basket the name comes from the helper combo tile, not from this
            // tile's own id.
            if (tile->isCombo()) {
                return "a basket holding " + comboText(UtilsBoard::getHelperComboTile(tile)->getID());
            }
            return tile->isSpent() ? "a spent basket part" : "a basket part over " + food;
        default:
            break;
    }
    if (tile->isCombo()) return comboText(tile->getID());
    if (tile->getID() == board::kChocolate) return "chocolate";
    return tile->isRotten() ? "rotten " + food : food;
}

}  // namespace moxiban::desktop::BoardWords
