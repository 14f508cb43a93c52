// The debug console's line protocol carried through to what its commands do: each line split the way
// the engine's console splits it, read for a command, and a command that reads right run on the
// player's data, as the game thread runs it; the answer is the usage line otherwise. No line may break
// the player's record: lives, boosters and stars stay in their ranges, the answer within its bound.

#include <algorithm>
#include <string>

#include "FuzzPlayerData.h"
#include "FuzzSupport.h"
#include "engine/platform/Console.h"
#include "game/app/DebugConsole.h"
#include "game/data/DataManager.h"
#include "game/data/LocalDatabase.h"
#include "game/data/UserData.h"

namespace {

// A tester's session is a few lines; more only repeats the same writes.
constexpr size_t kMaxLines = 16;
// The engine drops a client whose line grows past this.
constexpr size_t kMaxInput = 16 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::startPlayerData();
    using gameUtils::DebugConsole;
    auto* manager = managers::DataManager::getInstance();
    const std::string input = moxiban::fuzz::text(data, std::min(size, kMaxInput));
    size_t start = 0;
    for (size_t lines = 0; start <= input.size() && lines < kMaxLines; ++lines) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const auto [name, args] = engine::Console::splitLine(input.substr(start, end - start));
        start = end + 1;
        const DebugConsole::Parsed parsed = DebugConsole::parse(name, args);
        if (!parsed.command) continue;
        const std::string answer =
            parsed.valid ? parsed.command->run(parsed) : DebugConsole::usageOf(*parsed.command);
        moxiban::fuzz::check(answer.size() < DebugConsole::kMessageLimit);
        // Clearing the data asks for a restart; the restart's schema comes back before anything writes.
        if (std::string(parsed.command->name) == "clearData" && parsed.valid) {
            LocalDatabase::createTables(*manager->getDB());
            LocalDatabase::seedUser(*manager->getDB());
        }
    }
    UserData* me = manager->getMe();
    moxiban::fuzz::check(me->getLives() >= 0 && me->getLives() <= me->getMaxLives());
    for (int id : {5000, 5001, 5002, 5003})
        moxiban::fuzz::check(me->getBooster(id) >= 0);
    for (int level = 1; level <= manager->getLevelCount(); ++level)
        moxiban::fuzz::check(me->getStars(level) >= 0 && me->getStars(level) <= 3);
    moxiban::fuzz::check(manager->getSaveProblem() == managers::DataManager::SaveProblem::None);
    moxiban::fuzz::endFrame();
    return 0;
}
