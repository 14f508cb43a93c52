#include "game/services/PlayerState.h"

#include "engine/base/Log.h"

namespace managers {

namespace {

// Before the player's data starts.
class NoPlayerState : public PlayerState {
public:
    Player player() const override { return {}; }
    Level level() const override { return {}; }
    // A default `Lives` has 0 lives, yet its `secondsToNext` is -1 rather than 0.
    Lives lives() const override { return {}; }
    int lastRetry(int) const override { return 0; }
    bool isSpender() const override { return false; }
    bool isLevelEnded() const override { return false; }
    void addBoosters(int id, int count) override {
        engine::log("PlayerState: no player to give %d boosters %d", count, id);
    }
};

std::unique_ptr<PlayerState>& installed() {
    static std::unique_ptr<PlayerState> state = std::make_unique<NoPlayerState>();
    return state;
}

}  // namespace

PlayerState& PlayerState::current() {
    return *installed();
}

void PlayerState::install(std::unique_ptr<PlayerState> state) {
    // The assignment destroys the previous reading, so a reference obtained from `current` must
    // not be kept across an install.
    installed() = state ? std::move(state) : std::make_unique<NoPlayerState>();
}

}  // namespace managers
