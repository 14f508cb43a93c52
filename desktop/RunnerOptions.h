#pragma once

#include <string>
#include <vector>

namespace moxiban::desktop {

struct RunnerOptions {
    int frames = 60;
    std::string assetsDir;
    bool help = false;
};

struct ParsedOptions {
    RunnerOptions options;
    // Empty when the arguments were understood.
    std::string error;
};

// Reads `--name value` and `--name=value` options; the table in the source lists them.
ParsedOptions parseRunnerOptions(const std::vector<std::string>& arguments);
std::string runnerUsage();

}  // namespace moxiban::desktop
