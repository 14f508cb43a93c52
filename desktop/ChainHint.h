#pragma once

#include <vector>

class FoodBoard;

namespace moxiban::desktop {

// One chain the player could play now, found by the board's own group search (the one the
// automatic player uses): the first group of three or more, walked from one of its cells through
// neighbours as a finger would draw it. Empty when the search finds none.
std::vector<int> hintChain(FoodBoard& board);

}  // namespace moxiban::desktop
