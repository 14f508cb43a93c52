#pragma once

#include <array>
#include <memory>

namespace managers {

// What the online facades read of the player and of the level being played, and the one grant they
// make. The player's data stands above the facades and installs its own reading
// (`PlayerRecordState`); until something is installed every figure is 0 and a grant does nothing.
class PlayerState {
public:
    // The boosters the reports carry, in their order: double cash, special mix, mood relief.
    static constexpr std::array<int, 3> kReportedBoosters{5000, 5002, 5001};

    struct Player {
        // Playing friends besides the player.
        int friends = 0;
        // The frontier level: the first one without stars.
        int lastLevel = 0;
        int lives = 0;
        // In the order of `kReportedBoosters`.
        std::array<int, 3> boosters{};
    };
    struct Level {
        // The level file's moves, customers and first star goal.
        int moves = 0;
        int customers = 0;
        int firstGoal = 0;
        // The file's moves less the moves left.
        int movesUsed = 0;
        // Money earned in the level.
        int money = 0;
        // Orders served (finished and not lost), and every order finished.
        int ordersDone = 0;
        int ordersProcessed = 0;
    };
    struct Lives {
        int lives = 0;
        int maxLives = 0;
        int secondsPerLife = 0;
        // -1 with a full stock.
        int secondsToNext = -1;
    };

    virtual ~PlayerState() = default;

    virtual Player player() const = 0;
    virtual Level level() const = 0;
    virtual Lives lives() const = 0;
    // Failed attempts at the level since it was last won.
    virtual int lastRetry(int level) const = 0;
    // Whether the player ever bought something.
    virtual bool isSpender() const = 0;
    // A level is being played and has ended.
    virtual bool isLevelEnded() const = 0;
    // Boosters of the kind for the player, saved and announced.
    virtual void addBoosters(int id, int count) = 0;

    // The installed reading (a neutral one when none is).
    static PlayerState& current();
    // Replaces the reading; null puts the neutral one back.
    static void install(std::unique_ptr<PlayerState> state);
};

}  // namespace managers
