#pragma once

#include <string>
#include <vector>

#include "game/board/BoardDefs.h"

namespace moxiban::desktop {

// The board in the player's words: cells named by column letter and row number ("a1" is the bottom
// left), foods by their code and name ("01 toast"), and what a tile is ("a food box").
namespace BoardWords {

// "a1" .. "h8", in upper or lower case; -1 for anything else.
int parseCell(const std::string& name);
std::string cellName(int key);
// Cells separated by spaces or commas. False, with the reason in `refusal`, when a word is not a
// cell, when there are more cells than the board has (a chain holds each cell once), or when there
// is none.
bool parseChain(const std::string& line, std::vector<int>& keys, std::string& refusal);
// "a1 b2 c3".
std::string chainText(const std::vector<int>& keys);
// "01 toast": the board's code of a food and its name in the game settings.
std::string foodText(int id);
// What the tile in `key` is: "01 toast", "rotten 01 toast", "chocolate", "a food box", "an ice
// cream", "a hole", ...
std::string tileText(const BoardMap& map, int key);

}  // namespace BoardWords

}  // namespace moxiban::desktop
