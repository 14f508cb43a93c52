/*
 * Reads a console line, checks its argument against the kind the command takes, runs the command
 * on the game's managers and sends back one line. The constructor registers one callback per row
 * of the command table; the callback calls parse, answers with the usage text when the argument
 * does not fit, and otherwise calls the row's function. Those functions return their reply as text
 * and leave the sending to the callback.
 */
#include "game/app/DebugConsole.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Console.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/LocalizedString.h"

// A build without the development aids has no console at all.
#if MOXIBAN_DEV_AIDS

namespace gameUtils {

namespace {

using Parsed = DebugConsole::Parsed;

const char* const kNotInLevel = "You should be in game";
const char* const kDone = "Done";
const char* const kLanguages[] = {"en", "es", "de", "fr", "it", "pt", "ja", "ko", "zh"};
constexpr int kBoostersAdded = 5;
constexpr int kMaxLivesAdded = 5;
// addBoosters' types 1 to 3.
constexpr int kBoosterTypes[] = {5000, 5002, 5001};
// What unlockLevel writes into each level it opens: full score row, three stars, one retry.
constexpr int kUnlockScore = 5;
constexpr int kUnlockStars = 3;
constexpr int kUnlockRetries = 1;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

UserData* me() {
    return managers::DataManager::getInstance()->getMe();
}

// The argument clamped, or the default without one.
int numberOr(const Parsed& parsed, int fallback, int low, int high) {
    // The fallback is returned as it is; only a number that was given is held between low and
    // high. Callers must keep low no greater than high, which std::clamp requires; unlockLevel
    // uses std::max for that when there are no levels.
    if (!parsed.number) return fallback;
    // The clamp works on long long before the cast, so 9999999999 becomes high instead of being
    // cut down to some unrelated int.
    return static_cast<int>(std::clamp<long long>(*parsed.number, low, high));
}

// Only a whole decimal number with an optional sign.
std::optional<long long> readNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // Turns away an empty text, a lone sign, "12a" and " 5". Without this check from_chars would
    // stop at the "a" and take "12a" as 12.
    if (first == last || !std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // Numbers that are too large are not refused but held at the end of the range.
    // "-9223372036854775808" also comes this way, since its magnitude is one above kMax, and gets
    // min, which is its exact value.
    if (error == std::errc::result_out_of_range || value > kMax) {
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    }
    const auto magnitude = static_cast<long long>(value);
    return negative ? -magnitude : magnitude;
}

std::string win(const Parsed& parsed) {
    if (!game()->inLevel) return kNotInLevel;
    const int stars = numberOr(parsed, 1, 1, 3);
    game()->winCheat(stars);
    return DebugConsole::formatMessage("Done with %d star(s).", stars);
}

std::string lose(const Parsed&) {
    if (!game()->inLevel) return kNotInLevel;
    game()->loseCheat();
    return kDone;
}

std::string unlockAllLevels(const Parsed&) {
    managers::DataManager::getInstance()->unlockAllLevels();
    return kDone;
}

std::string unlockLevel(const Parsed& parsed) {
    auto* data = managers::DataManager::getInstance();
    UserData* player = me();
    const int count = data->getLevelCount();
    const int level = numberOr(parsed, player->getLastLevelCompleted() + 1, 1, std::max(1, count));
    const std::vector<int>& roadblocks = data->getRoadblocks();
    // With roadblocks at levels 20 and 40 and a player at roadblock 0, level 45 sets 1 and then 2,
    // while level 30 sets only 1. Roadblocks already passed are skipped, so the player's value is
    // not lowered.
    for (size_t n = 0; n < roadblocks.size(); ++n) {
        const int index = static_cast<int>(n);
        if (level >= roadblocks[n] && index >= player->getRoadblock())
            player->setRoadblock(index + 1, true, false);
    }
    // The chosen level itself gets no stars: "unlockLevel 4" fills levels 1 to 3. Those that
    // already have stars keep their results.
    for (int below = 1; below < level; ++below) {
        if (player->getStars(below) == 0)
            player->setFastRowData(below, kUnlockScore, kUnlockStars, kUnlockRetries, below == count - 1);
    }
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(game()->names.activateLastMap);
    return kDone;
}

std::string removeMoves(const Parsed&) {
    if (!game()->inLevel) return kNotInLevel;
    game()->removeMovesCheat();
    return kDone;
}

std::string clearData(const Parsed&) {
    managers::DataManager::getInstance()->clear();
    return kDone;
}

std::string unlockRoadBlock(const Parsed&) {
    me()->setRoadblock(me()->getRoadblock() + 1, true, true);
    return kDone;
}

std::string addLives(const Parsed& parsed) {
    const int lives = numberOr(parsed, 1, 1, kMaxLivesAdded);
    for (int i = 0; i < lives; ++i)
        me()->addLife(true);
    return kDone;
}

std::string memory(const Parsed&) {
    const int bytes = CommonUtils::getMemory();
    const double megabytes = static_cast<double>(bytes) / 1024.0 / 1024.0;
    return DebugConsole::formatMessage("Memory in use: %s bytes (%s MB)",
                                       LocalizedFormat::getFormattedNumber(bytes).c_str(),
                                       LocalizedFormat::getFormattedNumber(megabytes).c_str());
}

std::string addBoosters(const Parsed& parsed) {
    // The clamp also keeps the table index in bounds: types 1 to 3 read entries 0 to 2. Type 2
    // gives 5002 and type 3 gives 5001.
    const int type = numberOr(parsed, 1, 1, 3);
    me()->addBoosterAmount(kBoosterTypes[type - 1], kBoostersAdded, true, true);
    return kDone;
}

std::string changeLanguage(const Parsed& parsed) {
    LocalizedString::setStoredLang(parsed.text);
    return kDone;
}

std::string vformat(const char* format, va_list args) {
    std::vector<char> buffer(DebugConsole::kMessageLimit);
    // vsnprintf answers the length the full text would have had, which may exceed the buffer, so
    // min brings it back to what was written. A text of 20000 characters comes back as its first
    // 16383, one byte going to the terminating zero.
    const int written = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    if (written < 0) return "";
    return std::string(buffer.data(), std::min(static_cast<size_t>(written), buffer.size() - 1));
}

}  // namespace

// The table is static because Parsed and the console's callbacks keep pointers into it. Its size
// is part of the type: a new command needs the 11 raised here and in the header, and a row too few
// would leave an entry with a null name for parse to compare.
const std::array<DebugConsole::Command, 11>& DebugConsole::commands() {
    static const std::array<Command, 11> table{{
        {"win", "Forces to win the current level. Args: [stars | ]", Argument::number, &win},
        {"lose", "Forces to lose the current level", Argument::none, &lose},
        {"unlockAllLevels", "Unlocks all the levels (1 star)", Argument::none, &unlockAllLevels},
        {"unlockLevel", "Unlocks the next level or the specify level (3 stars). Args: [level | ]",
         Argument::number, &unlockLevel},
        {"removeMoves", "Sets the remaining moves to 1", Argument::none, &removeMoves},
        {"clearData", "Deletes all the user data. You should restart the game", Argument::none, &clearData},
        {"unlockRoadBlock", "Unlocks the next roadblock", Argument::none, &unlockRoadBlock},
        {"addLives", "Adds a live or the specified lives. Args: [lives | ]", Argument::number, &addLives},
        {"mem", "Shows memory used", Argument::none, &memory},
        {"addBoosters", "Adds 5 boosters of the specified type. Args: [type | ]", Argument::number,
         &addBoosters},
        {"changeLanguage", "Change the game language (en, es, de, fr, it, pt, ja, ko, zh). Args: [lang | ]",
         Argument::language, &changeLanguage},
    }};
    return table;
}

DebugConsole::Parsed DebugConsole::parse(const std::string& name, const std::string& args) {
    Parsed parsed;
    const auto& table = commands();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const Command& command) { return name == command.name; });
    if (found == table.end()) return parsed;
    parsed.command = &*found;
    // Leaving the argument out fits every command; number stays empty and the command uses its own
    // default.
    if (args.empty()) {
        parsed.valid = true;
        return parsed;
    }
    switch (found->argument) {
        // valid is still false here, so "lose now" gets the usage line instead of running.
        case Argument::none:
            break;
        case Argument::number:
            parsed.number = readNumber(args);
            parsed.valid = parsed.number.has_value();
            break;
        case Argument::language:
            parsed.valid =
                std::find(std::begin(kLanguages), std::end(kLanguages), args) != std::end(kLanguages);
            if (parsed.valid) parsed.text = args;
            break;
    }
    return parsed;
}

std::string DebugConsole::usageOf(const Command& command) {
    std::string usage = std::string("Usage: ") + command.name;
    const std::string help = command.help;
    const size_t args = help.find("Args: ");
    // The 6 is the length of "Args: ". A command's help must keep this marker for its arguments to
    // show; without it the usage ends at the name.
    if (args != std::string::npos) usage += " " + help.substr(args + 6);
    return usage;
}

std::string DebugConsole::formatMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

void DebugConsole::sendMessage(int socket, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    // The line end is added after the formatting, so an answer cut at the message limit still ends
    // its line.
    engine::Console::sendToConsole(socket, text + "\n");
}

DebugConsole::DebugConsole(int port) : console_(std::make_unique<engine::Console>()) {
    for (const Command& command : commands()) {
        // The callback captures a pointer to the table row, not the loop's reference or the
        // console object, so it stays valid as long as the static table does.
        const Command* entry = &command;
        console_->addCommand({command.name, command.help, [entry](int socket, const std::string& args) {
                                  const Parsed parsed = parse(entry->name, args);
                                  if (!parsed.valid) {
                                      sendMessage(socket, "%s", usageOf(*entry).c_str());
                                      return;
                                  }
                                  try {
                                      sendMessage(socket, "%s", entry->run(parsed).c_str());
                                  } catch (const std::exception& e) {
                                      // A failing command must not end the frame it runs in.
                                      engine::log("DebugConsole: %s failed: %s", entry->name, e.what());
                                      sendMessage(socket, "Failed: %s", e.what());
                                  }
                              }});
    }
    console_->listenOnTCP(port);
}

bool DebugConsole::isListening() const {
    return console_->isListening();
}

int DebugConsole::getPort() const {
    return console_->getPort();
}

}  // namespace gameUtils

#endif  // MOXIBAN_DEV_AIDS

// The application holds its console whether or not the build has one.
gameUtils::DebugConsole::~DebugConsole() = default;
