// The desktop runner: starts the game headless on a stand-in device and either steps frames or
// plays one level, by itself or with chains typed at the terminal, printing what happens.
#include <string>
#include <vector>

#include "desktop/Runner.h"

int main(int argc, char** argv) {
    moxiban::desktop::HostOptions base;
#ifdef MOXIBAN_SOURCE_ASSETS
    base.assetsDir = MOXIBAN_SOURCE_ASSETS;
#endif
    return moxiban::desktop::runMoxiban(std::vector<std::string>(argv + 1, argv + argc), base);
}
