#pragma once

#include <sstream>
#include <string>

#include "desktop/GameHost.h"
#include "desktop/StartPlay.h"

namespace moxiban::testing {

// The runner's transcript of `commands` typed at the game's start, as a person types them; `status`,
// when given, gets the runner's exit status.
inline std::string typedAtStart(desktop::GameHost& host, const std::string& commands, int* status = nullptr) {
    std::istringstream in(commands);
    std::ostringstream out;
    desktop::StartPlay play(host, in, out, true);
    const int exit = play.play();
    if (status) *status = exit;
    return out.str();
}

}  // namespace moxiban::testing
