// The debug console's command lines, as testers type them: each line read the way the engine's console
// splits it, then checked against the game's commands and answered with the usage line or the bounded
// formatter. Nothing is run.

#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Console.h"
#include "game/app/DebugConsole.h"

namespace {

// The engine drops a client whose line grows past this, so no longer line reaches a command.
constexpr size_t kMaxInput = 16 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    const std::string input = moxiban::fuzz::text(data, std::min(size, kMaxInput));
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const auto [name, args] = engine::Console::splitLine(input.substr(start, end - start));
        const auto parsed = gameUtils::DebugConsole::parse(name, args);
        if (parsed.command) {
            const std::string answer = parsed.valid ? gameUtils::DebugConsole::formatMessage(
                                                          "%s %lld", args.c_str(), parsed.number.value_or(0))
                                                    : gameUtils::DebugConsole::usageOf(*parsed.command);
            if (answer.size() >= gameUtils::DebugConsole::kMessageLimit) __builtin_trap();
        }
        start = end + 1;
    }
    return 0;
}
