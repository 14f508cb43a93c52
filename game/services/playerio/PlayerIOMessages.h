#pragma once

#include <string>
#include <vector>

namespace playeriosession {

// The backend's incoming messages: a kind and its arguments (two texts and two numbers), matched in a
// fixed order against the 16 kinds the game knows and handed to the player's data
// (`BackendPlayerData`); a kind that matches none is ignored. The backend client reaches it through
// the entry point `Java_com_playerio_PIO_nativeProcessMsg`.
class PlayerIOMessages {
public:
    // The 16 kinds in the order they are matched.
    static const std::vector<std::string>& kinds();
    // Answers whether the kind was one of them.
    static bool dispatch(const std::string& kind, const std::string& text1, const std::string& text2, int a,
                         int b);
    // The session went: the backend flag is cleared and the social manager logs in again.
    static void disconnected();
};

}  // namespace playeriosession
