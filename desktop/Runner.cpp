#include "desktop/Runner.h"

#include <filesystem>
#include <iostream>

#include "desktop/LevelRun.h"
#include "desktop/RunnerOptions.h"
#include "engine/scene/Director.h"

namespace moxiban::desktop {
namespace {

// With no limit given a level gives up after an hour of play.
constexpr int kDefaultLevelFrames = 60 * 60 * 60;
constexpr int kWaitFrames = 60 * 60 * 10;

HostOptions hostOptions(const RunnerOptions& options, const HostOptions& base) {
    HostOptions host = base;
    host.assetsDir = options.assetsDir;
    host.dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    host.screenWidth = options.screenWidth;
    host.screenHeight = options.screenHeight;
    host.production = options.production;
    host.seed = options.seed;
    host.trace = options.trace;
    return host;
}

int runFrames(const HostOptions& options, int frames) {
    GameHost host(options);
    engine::Director* director = engine::Director::getInstance();
    std::cout << "moxiban: start, " << frames << " frames at " << director->getAnimationInterval() << " s\n";
    for (int i = 0; i < frames; ++i)
        host.frame();
    std::cout << "moxiban: end after " << director->getTotalFrames() << " frames, " << host.elapsed()
              << " s simulated\n";
    return 0;
}

// Chains typed at the terminal; answers false when the input ended.
bool playFromInput(LevelRun& run, int frames) {
    while (!run.isOver()) {
        if (!run.waitForChainInput(frames)) {
            if (run.isOver()) break;
            std::cout << "the board takes no chain now; type 'wait' to go on, or end the input\n";
        }
        run.writeBoard();
        std::cout << "chain (cells such as a1 b1 c2)> " << std::flush;
        std::string line;
        if (!std::getline(std::cin, line)) return false;
        if (line == "wait" || line.empty()) {
            for (int i = 0; i < 60 && !run.isOver(); ++i)
                run.step();
            continue;
        }
        std::vector<int> keys;
        std::string bad;
        if (!LevelRun::parseChain(line, keys, bad)) {
            std::cout << "not a cell: '" << bad << "' (columns a to h, rows 1 to 8, a1 at the bottom left)\n";
            continue;
        }
        run.playChain(keys);
    }
    return true;
}

int runLevel(const HostOptions& options, const RunnerOptions& runner) {
    GameHost host(options);
    std::cout << "moxiban: level " << runner.level << ", seed " << host.seed()
              << (runner.autoplay ? ", automatic player" : ", chains from standard input") << "\n";
    LevelRun run(host, runner.level, &std::cout);
    if (!run.open()) {
        std::cerr << "moxiban: " << run.error() << "\n";
        return 1;
    }
    run.setAutoplay(runner.autoplay);
    const int limit = runner.frames.value_or(kDefaultLevelFrames);
    if (runner.autoplay) {
        run.runToEnd(limit);
    } else if (!playFromInput(run, kWaitFrames)) {
        std::cout << "input ended\n";
    }
    run.writeResult();
    return run.isOver() ? 0 : 1;
}

}  // namespace

int runMoxiban(const std::vector<std::string>& arguments, const HostOptions& base) {
    auto parsed = parseRunnerOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "moxiban: " << parsed.error << "\n" << runnerUsage();
        return 2;
    }
    RunnerOptions options = parsed.options;
    if (options.help) {
        std::cout << runnerUsage();
        return 0;
    }
    if (options.assetsDir.empty()) options.assetsDir = base.assetsDir;
    if (!std::filesystem::is_directory(options.assetsDir)) {
        std::cerr << "moxiban: assets folder '" << options.assetsDir << "' not found\n";
        return 2;
    }
    // Whole paths, so what the game resolves through the search paths does not depend on where it runs.
    options.assetsDir = std::filesystem::absolute(options.assetsDir).lexically_normal().string();
    if (!options.dataDir.empty()) options.dataDir = std::filesystem::absolute(options.dataDir).string();
    const HostOptions host = hostOptions(options, base);
    return options.level > 0 ? runLevel(host, options) : runFrames(host, options.frames.value_or(60));
}

}  // namespace moxiban::desktop
