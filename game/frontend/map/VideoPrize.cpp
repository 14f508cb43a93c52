/*
 * Builds the list of prizes the player qualifies for, draws one by seed and adds it to the
 * player's stock. `choose` takes the list from `candidates`, and its result goes to `grant`.
 */
#include "game/frontend/map/VideoPrize.h"

#include <cstdlib>

#include "game/data/UserData.h"

namespace {

constexpr int kPowerPlay = 5003;

bool unlocked(const UserData& player, const booster& record) {
    return player.getLastLevelCompleted() >= record.level && player.getBoosterIntro(record.id) != -1;
}

}  // namespace

std::vector<booster> VideoPrize::candidates(const UserData& player, const GameXMLReader& settings) {
    std::vector<booster> list;
    for (int id : {5000, 5002, 5001}) {
        const booster record = settings.getBooster(id);
        // A record whose id differs from the one asked for is left out.
        if (record.id == id && unlocked(player, record)) list.push_back(record);
    }
    const booster powerPlay = settings.getBooster(kPowerPlay);
    if (powerPlay.id == kPowerPlay && unlocked(player, powerPlay)) {
        for (int id : {1000, 1002, 1001}) {
            // The copies keep power play's level and other fields; only the id changes.
            booster powerUp = powerPlay;
            powerUp.id = id;
            list.push_back(powerUp);
        }
    }
    return list;
}

booster VideoPrize::choose(const std::vector<booster>& candidates, const GameXMLReader& settings,
                           int64_t seed) {
    // Leaving here also keeps the modulo below from dividing by zero.
    if (candidates.empty()) {
        booster fallback = settings.getBooster(kFallback);
        fallback.id = kFallback;
        return fallback;
    }
    srand48(static_cast<long>(seed));
    // `lrand48` is never negative, so the index stays in range: a draw of 10 among 4 candidates
    // picks index 2. The same seed and list give the same prize.
    return candidates[static_cast<size_t>(lrand48()) % candidates.size()];
}

void VideoPrize::grant(UserData& player, const booster& prize) {
    if (prize.id >= 1000 && prize.id <= 1002) {
        player.addPowerUpAmount(prize.id, 1, true, true);
    } else {
        player.addBoosterAmount(prize.id, 1, true, true);
    }
}
