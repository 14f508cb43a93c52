/*
 * Turns a parsed command line into one of three runs: a single level, a bare stepping of frames,
 * or the game from its loading scene. runMoxiban checks the arguments and folders before a host
 * exists, then each run creates its own GameHost, asks started() whether it came up, plays, and
 * passes its outcome through statusOf(). Status 2 means the run could not begin, 1 an automatic
 * level that did not end within its frames, and 3 that progress was not saved.
 */
#include "desktop/Runner.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "desktop/BackendReport.h"
#include "desktop/LevelRun.h"
#include "desktop/RunnerOptions.h"
#include "desktop/SocialReport.h"
#include "desktop/StartPlay.h"
#include "desktop/TypedPlay.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"

namespace moxiban::desktop {
namespace {

// With no limit given a level gives up after an hour of play.
constexpr int kDefaultLevelFrames = 60 * 60 * 60;

// Begins with a copy of base, so fields the command line knows nothing about keep the embedding
// program's values.
HostOptions hostOptions(const RunnerOptions& options, const HostOptions& base) {
    HostOptions host = base;
    host.assetsDir = options.assetsDir;
    host.dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    host.screenWidth = options.screenWidth;
    host.screenHeight = options.screenHeight;
    host.production = options.production;
    // Tests whether a port was given, not its value, so an explicit 0 still replaces the base's
    // port.
    if (options.consolePort) host.consolePort = options.consolePort;
    host.seed = options.seed;
    host.trace = options.trace;
    host.socialFixture = options.socialFixture;
    host.socialPictures = options.socialPictures;
    host.purchases = options.purchases;
    // Must follow the assignment of host.dataDir, from which the default is built: a data folder
    // /tmp/p gives /tmp/p/backend.
    if (options.backend)
        host.backendDir = options.backendDir.empty()
                              ? (std::filesystem::path(host.dataDir) / "backend").string()
                              : options.backendDir;
    return host;
}

// Answers false (said why) when the host could not start as asked; with a social network, says who
// is logged in.
bool started(GameHost& host) {
    // The host's error is checked before the waits below, which need a host that started.
    if (!host.error().empty()) {
        std::cerr << "moxiban: " << host.error() << "\n";
        return false;
    }
    if (!host.options().socialFixture.empty()) {
        for (const std::string& line : waitForSocialLogin(host))
            std::cout << line << "\n";
    }
    if (host.backendServer()) {
        BackendReport::attach(host, std::cout);
        std::cout << BackendReport::waitForSession(host) << "\n";
    }
    return true;
}

// The exit status of a run whose progress could not be saved, whatever else happened.
constexpr int kNotSaved = 3;

// A run that played on although its progress could not be saved never ends with the status of one
// that kept it (read while the host still runs).
int statusOf(int status) {
    // A save problem replaces failures as well as successes: a status of 1 also becomes 3.
    return managers::DataManager::getInstance()->getSaveProblem() == managers::DataManager::SaveProblem::None
               ? status
               : kNotSaved;
}

int runFrames(const HostOptions& options, int frames) {
    GameHost host(options);
    if (!started(host)) return 2;
    engine::Director* director = engine::Director::getInstance();
    std::cout << "moxiban: start, " << frames << " frames at " << director->getAnimationInterval() << " s\n";
    for (int i = 0; i < frames; ++i)
        host.frame();
    std::cout << "moxiban: end after " << director->getTotalFrames() << " frames, " << host.elapsed()
              << " s simulated\n";
    if (const std::string line = notSavedLine(); !line.empty()) std::cout << line << "\n";
    // The status is computed before host is destroyed at the end of the scope, as statusOf()
    // requires.
    return statusOf(0);
}

// The levels bundled in the content folder: the numbers of its "levels/level_N.xml" files.
std::set<int> bundledLevels(const std::filesystem::path& assets) {
    // A missing levels folder gives an empty set instead of an exception, because the iterator is
    // opened with an error code. The caller words its message for that case.
    std::set<int> levels;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "levels", error)) {
        const std::string name = entry.path().filename().string();
        // The prefix has 6 characters and the suffix 4, so a longer name has something between
        // them: "level_42.xml" has 12, and substr(6, 2) gives "42".
        const std::string digits = name.size() > 10 && name.starts_with("level_") && name.ends_with(".xml")
                                       ? name.substr(6, name.size() - 10)
                                       : std::string();
        // Six digits at most keep std::stoi within int. Refusing a leading zero means each number
        // stands for exactly one file name, so "level_07.xml" is not taken for level 7.
        if (digits.empty() || digits.size() > 6 || digits.front() == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (entry.is_regular_file(error)) levels.insert(std::stoi(digits));
    }
    return levels;
}

// "1 to 15, 42 and 63": runs of consecutive numbers as ranges.
std::string levelList(const std::set<int>& levels) {
    // Relies on the set's ascending order. For {1, 2, 3, 7} the first pass stretches last from 1
    // to 3 and stops at 7, the second finds 7 alone, and the text is "1 to 3 and 7".
    std::vector<std::string> parts;
    for (auto it = levels.begin(); it != levels.end();) {
        const int first = *it;
        int last = first;
        // This loop leaves the iterator at the start of the next range, which is why the outer
        // loop has no increment of its own.
        while (++it != levels.end() && *it == last + 1)
            ++last;
        parts.push_back(last == first ? std::to_string(first)
                                      : std::to_string(first) + " to " + std::to_string(last));
    }
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

// Expects a level number already checked against the bundled ones. Typed play returns the status
// TypedPlay gives; automatic play derives its own from whether the level ended.
int runLevel(const HostOptions& options, const RunnerOptions& runner) {
    GameHost host(options);
    if (!started(host)) return 2;
    std::cout << "moxiban: level " << runner.level << ", seed " << host.seed()
              << (runner.autoplay ? ", automatic player"
                                  : ", you play: type chains such as a1 b1 c2, or help for the commands")
              << "\n";
    if (!runner.autoplay) {
        // The last argument is true when standard input is not a terminal, such as a pipe or a
        // file.
        TypedPlay play(host, runner.level, std::cin, std::cout, !isatty(STDIN_FILENO));
        if (!play.open()) {
            std::cerr << "moxiban: " << play.run().error() << "\n";
            return 2;
        }
        return statusOf(play.play());
    }
    LevelRun run(host, runner.level, &std::cout);
    if (!run.open()) {
        std::cerr << "moxiban: " << run.error() << "\n";
        return 2;
    }
    // Set after open() succeeded and before the first frame of runToEnd(), as nobody types moves
    // on this path.
    run.setAutoplay(true);
    // Without --frames the limit is 60 * 60 * 60 = 216000 frames, so a level that does not finish
    // still returns.
    run.runToEnd(runner.frames.value_or(kDefaultLevelFrames));
    run.writeResult();
    return statusOf(run.isOver() ? 0 : 1);
}

// The game from its loading scene: typed at the prompt, or with --autoplay from the menu to the map.
int runStart(const HostOptions& options, const RunnerOptions& runner) {
    GameHost host(options);
    if (!started(host)) return 2;
    std::cout << "moxiban: the game from its start, seed " << host.seed()
              << (runner.autoplay
                      ? ", automatic player" + (runner.levels
                                                    ? ", " + std::to_string(*runner.levels) + " levels to win"
                                                    : std::string())
                      : ", you play: tap NAME, back, wait, or help for the commands")
              << "\n";
    StartPlay play(host, std::cin, std::cout, !isatty(STDIN_FILENO));
    // Without --levels the automatic player is given 1, while the line above names a count only if
    // one was asked for.
    const int status = runner.autoplay ? play.autoplay(runner.levels.value_or(1)) : play.play();
    if (const std::string line = notSavedLine(); !line.empty()) std::cout << line << "\n";
    return statusOf(status);
}

}  // namespace

// Each early return here happens before a GameHost is created, so a mistaken command line starts
// nothing. Errors go to standard error, which keeps the transcript on standard output apart.
int runMoxiban(const std::vector<std::string>& arguments, const HostOptions& base) {
    auto parsed = parseRunnerOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "moxiban: " << parsed.error << "\n" << runnerUsage();
        return 2;
    }
    RunnerOptions options = parsed.options;
    // Comes after the error test, so --help beside an unknown option still ends with status 2.
    if (options.help) {
        std::cout << runnerIntro() << runnerUsage();
        return 0;
    }
    if (options.assetsDir.empty()) options.assetsDir = base.assetsDir;
    if (!std::filesystem::is_directory(options.assetsDir)) {
        std::cerr << "moxiban: assets folder '" << options.assetsDir << "' not found\n";
        return 2;
    }
    // Whole paths, so what the game resolves through the search paths does not depend on where it runs.
    options.assetsDir = std::filesystem::absolute(options.assetsDir).lexically_normal().string();
    // An empty text marks an option that was not given, and hostOptions() picks the default by it.
    // Hence the paths here and below are made absolute only when set.
    if (!options.dataDir.empty()) options.dataDir = std::filesystem::absolute(options.dataDir).string();
    if (!options.socialFixture.empty())
        options.socialFixture = std::filesystem::absolute(options.socialFixture).string();
    if (!options.socialPictures.empty())
        options.socialPictures = std::filesystem::absolute(options.socialPictures).string();
    if (!options.backendDir.empty())
        options.backendDir = std::filesystem::absolute(options.backendDir).string();
    const HostOptions host = hostOptions(options, base);
    // Level 0 means none was asked for. Checking the number here allows an answer that lists the
    // levels there are, before a host is started.
    if (options.level > 0) {
        const std::set<int> levels = bundledLevels(options.assetsDir);
        if (!levels.count(options.level)) {
            std::cerr << "moxiban: there is no level " << options.level << "; the bundled levels are "
                      << (!levels.empty() ? levelList(levels)
                                          : "none (no levels/level_N.xml in '" + options.assetsDir + "')")
                      << "\n";
            return 2;
        }
        return runLevel(host, options);
    }
    // Bare stepping needs --frames without --autoplay; with both, the game is played from its
    // start.
    if (options.frames && !options.autoplay) return runFrames(host, *options.frames);
    return runStart(host, options);
}

}  // namespace moxiban::desktop
