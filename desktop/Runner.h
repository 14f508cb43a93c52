#pragma once

#include <string>
#include <vector>

#include "desktop/GameHost.h"

namespace moxiban::desktop {

// What the `moxiban` runner does with its command line: steps frames or plays one level, printing the
// transcript on standard output. `base` gives what the command line does not (the default content
// folder, and for a run inside a real Java VM that VM and its native table). Answers the exit status.
int runMoxiban(const std::vector<std::string>& arguments, const HostOptions& base);

}  // namespace moxiban::desktop
