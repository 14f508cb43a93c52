/*
 * Parses the runner's command line with a table of rules, each holding an option's name, its
 * value's name, its help text and a function that checks and stores the value. The usage text is
 * made from the same table, so a new option needs only a new rule. parseRunnerOptions() finds the
 * rule for an argument, settles where its value comes from and applies it, stopping at the first
 * error. Conditions that join several options are tested after the loop, once they have been read.
 */
#include "desktop/RunnerOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>

#include "host/java/store/PurchasePlugin.h"

namespace moxiban::desktop {
namespace {

// The name carries its dashes, as it is compared with the argument. An empty valueName makes the
// parser refuse a value; any other text makes it demand one and is shown in the usage.
struct OptionRule {
    std::string name;
    // Empty for a flag.
    std::string valueName;
    std::string help;
    // Answers an error text, or "" when the value was taken.
    std::function<std::string(const std::string& value, RunnerOptions& options)> apply;
};

// Writes to out only on success, so a failed parse leaves the caller's value alone. The minimum
// and out must have the same type, since T is deduced from both.
template <typename T>
std::string parseNumber(const std::string& value, T minimum, T& out) {
    T parsed = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // Three failures share one message: no number or one too large for T, as with an empty text;
    // characters left over, as in "12x", where end stops at the x; and a number below the minimum.
    if (ec != std::errc() || end != value.data() + value.size() || parsed < minimum) {
        return "expected a whole number of at least " + std::to_string(minimum) + ", got '" + value + "'";
    }
    out = parsed;
    return "";
}

// For "640x960" the x is at 3, so the parts are "640" and "960". A second x fails, because "960x2"
// is no whole number. Both sides go to locals first, so a bad height does not leave a new width
// behind.
std::string parseScreen(const std::string& value, RunnerOptions& options) {
    const auto x = value.find('x');
    int width = 0;
    int height = 0;
    if (x == std::string::npos || !parseNumber(value.substr(0, x), 1, width).empty() ||
        !parseNumber(value.substr(x + 1), 1, height).empty()) {
        return "expected WIDTHxHEIGHT in pixels, got '" + value + "'";
    }
    options.screenWidth = width;
    options.screenHeight = height;
    return "";
}

// The member pointer says which field to set, so one helper serves the plain flags. The value is
// ignored because the parser refuses one for a flag beforehand.
std::function<std::string(const std::string&, RunnerOptions&)> setFlag(bool RunnerOptions::*flag) {
    return [flag](const std::string&, RunnerOptions& o) {
        o.*flag = true;
        return std::string();
    };
}

// A path: an empty one would silently mean another folder (the working or the home folder).
std::function<std::string(const std::string&, RunnerOptions&)> setText(std::string RunnerOptions::*text) {
    return [text](const std::string& value, RunnerOptions& o) {
        if (value.empty()) return std::string("expected a path, got an empty value");
        o.*text = value;
        return std::string();
    };
}

// Built on the first call and kept until the program ends, so pointers to its rules stay valid.
// Names must be unique, and the order here is the order of the help.
const std::vector<OptionRule>& optionTable() {
    static const std::vector<OptionRule> table = {
        {"--level", "N", "play level N (any bundled level, locked or not): you type chains and commands",
         [](const std::string& value, RunnerOptions& o) { return parseNumber(value, 1, o.level); }},
        {"--autoplay", "",
         "with a level, the automatic player makes the moves to its end popup; without, it taps from the "
         "menu through the first story to the map",
         setFlag(&RunnerOptions::autoplay)},
        {"--levels", "K",
         "with --autoplay from the start: a whole session, K levels won from the map's frontier (a lost "
         "level is played again while lives last), then a summary",
         [](const std::string& value, RunnerOptions& o) {
             // A local takes the number because the field is an optional: it stays unset unless
             // the parse succeeds.
             int levels = 0;
             std::string error = parseNumber(value, 1, levels);
             if (error.empty()) o.levels = levels;
             return error;
         }},
        {"--seed", "S", "fixes the game's random draws; the same seed gives the same run",
         [](const std::string& value, RunnerOptions& o) {
             // The minimum is written 0L to match the long. A seed of 0 counts as given, since the
             // field is an optional.
             long seed = 0;
             std::string error = parseNumber(value, 0L, seed);
             if (error.empty()) o.seed = seed;
             return error;
         }},
        {"--frames", "N",
         "without a level, only step N frames (no screens); with a level and --autoplay, the most frames",
         [](const std::string& value, RunnerOptions& o) {
             // 0 would be a level that never ends.
             int frames = 0;
             std::string error = parseNumber(value, 1, frames);
             if (error.empty()) o.frames = frames;
             return error;
         }},
        {"--data-dir", "DIR", "where progress is kept between runs (default " + defaultDataDir() + ")",
         setText(&RunnerOptions::dataDir)},
        {"--assets", "DIR", "folder of the bundled content", setText(&RunnerOptions::assetsDir)},
        {"--purchases", "HOW",
         "how the store's purchases end: succeed (the default), fail, or cancel (the player backs out)",
         [](const std::string& value, RunnerOptions& o) {
             host::java::PurchasePlugin::Outcome outcome{};
             // "restore" is refused before parseOutcome() is asked. The parsed outcome itself is
             // dropped: the call only checks the word, and the text is what gets stored.
             if (value == "restore" || !host::java::PurchasePlugin::parseOutcome(value, outcome))
                 return "expected succeed, fail or cancel, got '" + value + "'";
             o.purchases = value;
             return std::string();
         }},
        {"--screen", "WxH", "device screen in pixels (default 640x960)", parseScreen},
        {"--production", "", "run under the production package identifier (default: a development build)",
         setFlag(&RunnerOptions::production)},
        {"--console-port", "N", "the debug console's port on 127.0.0.1 in a development build (default 5678)",
         [](const std::string& value, RunnerOptions& o) {
             int port = 0;
             std::string error = parseNumber(value, 0, port);
             // parseNumber() knows only a lower bound, so the upper one is tested here: 70000
             // parses but is refused. Port 0 is accepted.
             if (error.empty() && port > 65535) error = "expected a port up to 65535, got '" + value + "'";
             if (error.empty()) o.consolePort = port;
             return error;
         }},
        {"--trace", "", "write the engine's and the game's log lines to standard error",
         setFlag(&RunnerOptions::trace)},
        {"--social", "FILE", "play logged in to a scripted social network (e.g. assets/social/fixture.json)",
         setText(&RunnerOptions::socialFixture)},
        {"--social-pictures", "DIR", "the friends' pictures for --social (default: pictures/ beside FILE)",
         setText(&RunnerOptions::socialPictures)},
        {"--backend", "", "play synchronised with a backend server the runner starts on 127.0.0.1",
         setFlag(&RunnerOptions::backend)},
        {"--backend-dir", "DIR", "the backend's players and content (default: backend/ in the data folder)",
         [](const std::string& value, RunnerOptions& o) {
             // Naming the folder turns the backend on by itself, so --backend need not be given
             // too.
             o.backend = true;
             o.backendDir = value;
             return std::string();
         }},
        {"--help", "", "print this help", setFlag(&RunnerOptions::help)},
    };
    return table;
}

}  // namespace

// A repeated option overwrites the earlier value, so the last one wins. After an error the options
// read so far remain in the result, so callers look at error first.
ParsedOptions parseRunnerOptions(const std::vector<std::string>& arguments) {
    ParsedOptions result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign only, so a value may contain others: "--data-dir=/a=b"
        // gives "/a=b". Without the leading dashes the argument stays whole and is reported as
        // unknown.
        if (auto eq = argument.find('='); argument.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = argument.substr(eq + 1);
            argument = argument.substr(0, eq);
            inlineValue = true;
        }
        const OptionRule* rule = nullptr;
        for (const OptionRule& candidate : optionTable()) {
            if (candidate.name == argument) rule = &candidate;
        }
        if (!rule) {
            result.error = "unknown option '" + arguments[i] + "'";
            return result;
        }
        if (rule->valueName.empty()) {
            // Even "--trace=" is refused, because the sign alone marks a value as given.
            if (inlineValue) {
                result.error = rule->name + " takes no value";
                return result;
            }
        } else if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                result.error = rule->name + " needs a value (" + rule->valueName + ")";
                return result;
            }
            // Advancing i consumes the value, so the loop does not read it as the next option. The
            // bound was tested just above.
            value = arguments[++i];
        }
        // "--data-dir --trace" means a forgotten value, not a folder named "--trace".
        if (!rule->valueName.empty() && value.rfind("--", 0) == 0) {
            // This also covers a value written after an equals sign. A single dash passes, so "-5"
            // reaches the rule, where parseNumber() refuses it as below the minimum.
            result.error =
                rule->name + " needs a value (" + rule->valueName + "), not the option '" + value + "'";
            return result;
        }
        if (std::string error = rule->apply(value, result.options); !error.empty()) {
            result.error = rule->name + ": " + error;
            return result;
        }
    }
    // Tested after the loop, so the options may come in any order.
    if (result.options.levels && (!result.options.autoplay || result.options.level > 0))
        result.error =
            "--levels plays a whole session from the start: give it with --autoplay and without --level";
    return result;
}

std::string runnerUsage() {
    std::string usage = "usage: moxiban [options]\n";
    for (const OptionRule& rule : optionTable()) {
        std::string left = "  " + rule.name + (rule.valueName.empty() ? "" : " " + rule.valueName);
        // Pads the left column to 18 characters, or to two spaces past a longer entry. "  --level
        // N" has 11 and grows to 18; "  --social-pictures DIR" has 23 and grows to 25, so its help
        // starts further right.
        left.resize(std::max<size_t>(left.size() + 2, 18), ' ');
        usage += left + rule.help + "\n";
    }
    return usage;
}

// Ends with an empty line, since the caller prints the usage directly after it.
std::string runnerIntro() {
    return "moxiban runs the game headless on a stand-in device and prints what the player would see.\n"
           "  moxiban                        the game from its loading scene: each screen with its texts "
           "and\n"
           "                                 buttons; type tap NAME, back, wait [SECONDS], help or quit\n"
           "  moxiban --autoplay --levels 3  a whole session by itself: the menu, the first story, the map,\n"
           "                                 each level's pre-game screen and the level, three levels won\n"
           "  moxiban --autoplay             from the menu through the first story to the map, by itself\n"
           "  moxiban --level 1              play level 1: type chains such as a1 b1 c1 (help lists the "
           "commands)\n"
           "  moxiban --level 1 --autoplay   watch level 1 played by itself\n"
           "  moxiban --frames 60            step 60 frames of the game without showing it\n\n";
}

std::string defaultDataDir() {
    // A variable that is set but empty counts as not set; otherwise the result would be "/moxiban"
    // at the root. The path is only composed here, not created.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/moxiban";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/moxiban";
    return "moxiban-data";
}

}  // namespace moxiban::desktop
