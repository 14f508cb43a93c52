#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardDefs.h"

class FoodBoard;

// A development aid that plays a board by itself through the chain handler's touch entry points,
// as a finger would: it draws the cells a tutorial allows, in their order, when one restricts the board;
// else it fires a combo that can fire, else it takes the first group of three or more; it presses
// its first cell, drags along the path a cell at a time and lets go. Nothing in the game creates it; the
// desktop runner does when asked to play on its own. Its clock advances only through `update`.
class AutomaticBoard : public engine::Ref {
public:
    static constexpr float kStartDelay = 6.0f;
    static constexpr float kPressDelay = 1.0f;
    static constexpr float kDragDelay = 0.3f;
    static constexpr float kSearchDelay = 3.0f;

    explicit AutomaticBoard(FoodBoard* board);
    ~AutomaticBoard() override;

    // The first search comes after the start delay.
    void start();
    void update(float dt);

    // From `key`, over each of its eight neighbours in the flood fill's order: the group of `id`
    // that grows from there with `key` already counted. The longest one (the first such in ascending
    // neighbour key) is appended to `out` starting with `key`; answers that neighbour's key when it
    // holds three keys or more, else -1.
    static int getSecureFirstIndex(const BoardMap& map, int key, int id, std::vector<int>& out);
    // A chain that fires the first unfired combo the chain rules let go alone (a cinnamon roll or a
    // coffee maker) or with a neighbour (an ice cream and a food or a box); empty when none can.
    static std::vector<int> getComboPath(const BoardMap& map);

    const std::vector<int>& getPath() const { return path_; }
    int getPosition() const { return position_; }
    // Moves pressed since the start (a chain counts when its first cell is pressed).
    int getChainsStarted() const { return chainsStarted_; }

private:
    void search();
    void step();
    void schedule(float delay, void (AutomaticBoard::*next)());
    void touchCell(int key, bool press);

    // The board it plays (the runner lets the player go before the board).
    FoodBoard* board_;
    // Its one pending step and the time waited for it: it waits as a delay of the engine's action
    // would (the frames' times summed, the delay reached within the engine's tolerance, a step
    // scheduled by a step counting from the next update on).
    void (AutomaticBoard::*next_)() = nullptr;
    float delay_ = 0.0f;
    double waited_ = 0.0;
    // The board's map.
    BoardMap* map_;
    std::vector<int> path_;
    int position_ = -1;
    int chainsStarted_ = 0;
};
