// The backend's message records merged into the inbox: whatever it sends, a gift's reward is granted
// once (the same records again change nothing), a roadblock has at most three helpers, each once, and
// never the player.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzPlayerData.h"
#include "FuzzSupport.h"
#include "game/data/DataManager.h"
#include "game/data/SyncRecords.h"
#include "game/data/UserData.h"

namespace {

constexpr size_t kMaxInput = 8 * 1024;

struct Rewards {
    int lives;
    int boosters;
    int roadblock;
    std::string helpers;
    bool operator==(const Rewards&) const = default;
};

Rewards rewardsOf(UserData* me) {
    return {me->getLives(), me->getBooster(5000) + me->getBooster(5001) + me->getBooster(5002),
            me->getRoadblock(), me->getRBFriends(me->getRoadblock())};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    moxiban::fuzz::startPlayerData();
    auto* manager = managers::DataManager::getInstance();
    UserData* me = manager->getMe();
    const std::string payload = moxiban::fuzz::text(data, size);

    // What arrives new is accepted by the player, then the records come again as the backend sends them.
    manager->getSyncMessages(payload);
    for (int i = 0; i < manager->getMessageCount(); ++i) {
        if (manager->getMessageAt(i)->status == managers::DataManager::MSG_NEW) manager->removeMessageAt(i);
    }
    manager->getSyncMessages(payload);
    const Rewards once = rewardsOf(me);
    manager->getSyncMessages(payload);
    if (!(rewardsOf(me) == once)) std::abort();

    for (int roadblock = 0; roadblock <= me->getRoadblock(); ++roadblock) {
        std::vector<std::string> helpers;
        for (const auto& record : SyncRecords::split(me->getRBFriends(roadblock))) {
            for (const auto& id : record) {
                if (!id.empty()) helpers.push_back(id);
            }
        }
        if (helpers.size() > 3) std::abort();
        if (std::find(helpers.begin(), helpers.end(), "100001") != helpers.end()) std::abort();
        std::sort(helpers.begin(), helpers.end());
        if (std::adjacent_find(helpers.begin(), helpers.end()) != helpers.end()) std::abort();
    }
    manager->getInbox().clear();
    moxiban::fuzz::endFrame();
    return 0;
}
