#pragma once

#include <string>

#include "game/board/BoardDefs.h"

// The board as text, for transcripts and tests: eight lines, row 7 first, three characters a cell.
//   " 03"  food 3          "r03" rotten food 3     " CH" chocolate
//   " CR" " IC" " CM"  cinnamon roll, ice cream, coffee maker
//   "b03" food box (hidden food 3; "b--" for the box's own)   "p03" packed food 3
//   "t03" enigma tray over food 3   "d03" dice showing food 3
//   "k03" basket part over food 3 ("kCR" holding a combo, "k--" spent)
//   " ##" empty cell   " vv" void cell   " .." hole
namespace BoardText {

std::string cellCode(const BoardMap& map, int key);
std::string toText(const BoardMap& map);

}  // namespace BoardText
