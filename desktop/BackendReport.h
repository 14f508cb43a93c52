#pragma once

#include <ostream>
#include <string>

namespace moxiban::desktop {

class GameHost;

// With the backend server: a short line on `out` for each message the backend sends the game and each
// file it delivers ("backend: syncLevels, 3 records"); and the wait for the first session (a few real
// seconds at most; the game's clock stands still meanwhile), with a line saying whether it came up.
class BackendReport {
public:
    static void attach(GameHost& host, std::ostream& out);
    static std::string waitForSession(GameHost& host);
    // The line of one message.
    static std::string describe(const std::string& kind, const std::string& text1, int a);
};

}  // namespace moxiban::desktop
