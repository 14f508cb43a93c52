#pragma once

#include <string>
#include <vector>

namespace moxiban::testing {

// A program run in a child process of its own, as a player starts the runner: its standard output and
// error taken together, its standard input the given text. Bounded: a child still running after two
// minutes is ended by the alarm it carries.
struct ChildRun {
    // The exit status, or 128 + the signal that ended it.
    int status = -1;
    std::string output;
};

struct ChildOptions {
    std::string input;
    // As the game runs on a device: file modes bind it even when the tests run as root (a root child
    // gives up the capability that writes past them, for itself and what it runs).
    bool honourFileModes = false;
    // Extra environment, "NAME=value".
    std::vector<std::string> environment;
    // The child's working folder; empty: this process's.
    std::string workingDir;
};

ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  const ChildOptions& options = {});

}  // namespace moxiban::testing
