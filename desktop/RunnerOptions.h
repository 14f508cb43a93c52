#pragma once

#include <optional>
#include <string>
#include <vector>

namespace moxiban::desktop {

struct RunnerOptions {
    // Without a level: how many frames to run. With one: the most frames before the run gives up.
    // At least 1.
    std::optional<int> frames;
    // The level to play (0: none, the application only).
    int level = 0;
    // The board's automatic player makes the moves; else commands are read from standard input.
    bool autoplay = false;
    // With --autoplay from the start: how many levels to win in the session (none: one).
    std::optional<int> levels;
    // Fixes the game's random draws (their clock starts there); none: the wall clock's seconds.
    std::optional<long> seed;
    std::string assetsDir;
    // Where progress is kept between runs; empty: the per-user data folder.
    std::string dataDir;
    // The device screen in pixels.
    int screenWidth = 640;
    int screenHeight = 960;
    // Runs under the production package identifier (a development build by default).
    bool production = false;
    // The development build's debug console port (none: the game's own, 5678).
    std::optional<int> consolePort;
    // The engine's and the game's log lines go to standard error (else they are dropped).
    bool trace = false;
    // A social network to play with (a fixture file), and the folder of its friends' pictures
    // (default: "pictures" beside the file), served over loopback HTTP.
    std::string socialFixture;
    std::string socialPictures;
    // How the scripted purchase plug-in ends purchases ("succeed", "fail", "cancel").
    std::string purchases = "succeed";
    // Plays synchronised with the backend server on loopback, its players' files in `backendDir`
    // (default: "backend" in the data folder).
    bool backend = false;
    std::string backendDir;
    bool help = false;
};

struct ParsedOptions {
    RunnerOptions options;
    // Empty when the arguments were understood.
    std::string error;
};

// Reads `--name value` and `--name=value` options; the table in the source lists them. A value never
// starts with "--", and a path is never empty.
ParsedOptions parseRunnerOptions(const std::vector<std::string>& arguments);
std::string runnerUsage();
// What the runner can do, for --help before the options.
std::string runnerIntro();

// The per-user data folder: $XDG_DATA_HOME/moxiban, else $HOME/.local/share/moxiban, else
// "moxiban-data" in the working folder.
std::string defaultDataDir();

}  // namespace moxiban::desktop
