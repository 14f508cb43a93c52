#pragma once

#include <cstdint>
#include <vector>

#include "game/content/GameXMLReader.h"

class UserData;

// The prize of a rewarded video: one of the boosters the player has unlocked and been introduced to
// (power play stands for its three power-ups), drawn with the game clock as the seed; special mix
// when nothing qualifies.
class VideoPrize {
public:
    static constexpr int kFallback = 5002;

    // In order: double cash, special mix, mood relief, then the cinnamon roll, coffee maker and ice
    // cream for power play. Each a copy of its booster's record with its own id.
    static std::vector<booster> candidates(const UserData& player, const GameXMLReader& settings);
    // `seed` seeds the 48-bit generator the game draws with.
    static booster choose(const std::vector<booster>& candidates, const GameXMLReader& settings,
                          int64_t seed);
    // A power-up (1000 to 1002) or a booster, one more of it for the player, saved and announced.
    static void grant(UserData& player, const booster& prize);
};
