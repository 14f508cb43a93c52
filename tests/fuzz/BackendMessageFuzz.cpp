// The backend's messages as the Java side hands them to the game: a kind (one of the 16, or anything)
// with two texts and two numbers, dispatched to the player's data. No message may break the player's
// record: the counters stay in their ranges and the inbox's texts are the game's own.

#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzPlayerData.h"
#include "FuzzSupport.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/services/playerio/PlayerIOMessages.h"

namespace {

// A message's texts are records of a few hundred bytes; more only costs time.
constexpr size_t kMaxInput = 8 * 1024;

int32_t number(const uint8_t* data) {
    int32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9 || size > kMaxInput) return 0;
    moxiban::fuzz::startPlayerData();
    const auto& kinds = playeriosession::PlayerIOMessages::kinds();
    // The first byte picks a kind (past the table: the kind is taken from the texts), then two numbers.
    const size_t pick = data[0];
    const int a = number(data + 1);
    const int b = number(data + 5);
    const std::string rest = moxiban::fuzz::text(data + 9, size - 9);
    const size_t split = rest.find('\n');
    std::string text1 = rest.substr(0, split);
    const std::string text2 = split == std::string::npos ? "" : rest.substr(split + 1);
    const std::string kind = pick < kinds.size() ? kinds[pick] : text1;

    auto* manager = managers::DataManager::getInstance();
    playeriosession::PlayerIOMessages::dispatch(kind, text1, text2, a, b);

    UserData* me = manager->getMe();
    if (me->getLives() < 0 || me->getLives() > me->getMaxLives()) std::abort();
    for (int id : {5000, 5001, 5002, 5003}) {
        if (me->getBooster(id) < 0) std::abort();
    }
    for (const auto& message : manager->getMessages()) {
        if (message.text.find_first_of(",;") != std::string::npos) std::abort();
    }
    // The inbox starts each input empty, so inputs do not pile up.
    manager->getInbox().clear();
    moxiban::fuzz::endFrame();
    return 0;
}
