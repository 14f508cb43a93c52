#pragma once

#include <string>
#include <vector>

namespace moxiban::desktop {

class GameHost;

// With a scripted social network: steps the host until the player is logged in with the friends in
// (or a few simulated seconds passed), brings the friends' scores in and waits for their pictures (a
// few real seconds at most, they come over loopback HTTP; the game's clock stands still meanwhile). Answers the lines that say who is logged in,
// the friends with their scores, the pictures kept and the app requests waiting.
std::vector<std::string> waitForSocialLogin(GameHost& host);

}  // namespace moxiban::desktop
