#pragma once

#include <functional>

#include "game/events/CustomListeners.h"

namespace engine {
class Node;
}

// The ends of a social login that the menu's buttons follow: "loginConnectionEnd" (the player's
// details arrive a moment later, so `loggedIn` runs 5 s after it, when logged in by then) and
// "fbStatusChanged" or "fbConnectionTimeOut" (`idle` at once). Heard while `node` runs; the wait runs
// on `node` too, so both go with it.
class LoginEndListeners {
public:
    static constexpr float kLoginSettle = 5.0f;

    void listen(engine::Node* node, std::function<void()> loggedIn, std::function<void()> idle);

private:
    gameUtils::CustomListeners listeners_;
};
