#include "desktop/RunnerOptions.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace moxiban::desktop {
namespace {

struct OptionSpec {
    std::string name;
    // Empty for a flag.
    std::string valueName;
    std::string help;
    // Answers an error text, or "" when the value was taken.
    std::function<std::string(const std::string& value, RunnerOptions& options)> apply;
};

std::string parseCount(const std::string& value, int& out) {
    int parsed = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (ec != std::errc() || end != value.data() + value.size() || parsed < 0) {
        return "expected a whole number of at least 0, got '" + value + "'";
    }
    out = parsed;
    return "";
}

const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = {
        {"--frames", "N", "number of frames to run (default 60)",
         [](const std::string& value, RunnerOptions& o) { return parseCount(value, o.frames); }},
        {"--assets", "DIR", "folder of the bundled content",
         [](const std::string& value, RunnerOptions& o) {
             o.assetsDir = value;
             return std::string();
         }},
        {"--help", "", "print this help",
         [](const std::string&, RunnerOptions& o) {
             o.help = true;
             return std::string();
         }},
    };
    return table;
}

}  // namespace

ParsedOptions parseRunnerOptions(const std::vector<std::string>& arguments) {
    ParsedOptions result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        std::string value;
        bool inlineValue = false;
        if (auto eq = argument.find('='); argument.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = argument.substr(eq + 1);
            argument = argument.substr(0, eq);
            inlineValue = true;
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : optionTable()) {
            if (candidate.name == argument) spec = &candidate;
        }
        if (!spec) {
            result.error = "unknown option '" + arguments[i] + "'";
            return result;
        }
        if (spec->valueName.empty()) {
            if (inlineValue) {
                result.error = spec->name + " takes no value";
                return result;
            }
        } else if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                result.error = spec->name + " needs a value (" + spec->valueName + ")";
                return result;
            }
            value = arguments[++i];
        }
        if (std::string error = spec->apply(value, result.options); !error.empty()) {
            result.error = spec->name + ": " + error;
            return result;
        }
    }
    return result;
}

std::string runnerUsage() {
    std::string usage = "usage: moxiban [options]\n";
    for (const OptionSpec& spec : optionTable()) {
        std::string left = "  " + spec.name + (spec.valueName.empty() ? "" : " " + spec.valueName);
        left.resize(std::max<size_t>(left.size() + 2, 20), ' ');
        usage += left + spec.help + "\n";
    }
    return usage;
}

}  // namespace moxiban::desktop
