#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "desktop/ScreenPrinter.h"
#include "game/board/BoardDefs.h"

class InGameScene;

namespace moxiban::desktop {

class CounterWatch;

// The level screen as the runner prints it: the board as a grid of three-character cell codes with
// their legend, and the status (moves, money and stars, the goal in words, each customer or glass
// at the counter with its order, what it still misses and its mood, and who is still to come).
class LevelPrinter : public ScreenPrinter {
public:
    // `level` answers the level scene while it runs; `counter` names the customers (both borrowed).
    LevelPrinter(std::function<InGameScene*()> level, const CounterWatch& counter);

    std::string name() const override { return "level"; }
    bool isPopup() const override { return false; }
    bool isShown() const override { return level_() != nullptr; }
    // The board, then the status.
    void print(std::ostream& out) const override;
    // The top bar's pause button.
    std::vector<ScreenButton> buttons() const override;

    void printBoard(std::ostream& out) const;
    void printStatus(std::ostream& out) const;

    // The board with row numbers and column letters, every cell code followed by a space.
    static std::string grid(const BoardMap& map);
    // What the cell codes mean, with the loaded level's foods.
    static void printLegend(std::ostream& out);
    // The rules a chain must follow.
    static std::string rules();
    // The loaded level's goal in words: "serve all 5 customers in 18 moves; stars at 70, 110 and
    // 150 money".
    static std::string goal();
    // Stars for the money against the loaded level's goals.
    static int starsFor(int money);
    // Why the level was lost, by the game manager's counts.
    static std::string lossReason();

private:
    void printCustomers(std::ostream& out, InGameScene& level) const;
    void printGlasses(std::ostream& out, InGameScene& level) const;

    std::function<InGameScene*()> level_;
    const CounterWatch& counter_;
};

}  // namespace moxiban::desktop
