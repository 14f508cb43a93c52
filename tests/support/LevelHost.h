#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "desktop/GameHost.h"
#include "desktop/LevelRun.h"
#include "support/BundledAssets.h"
#include "support/TempDir.h"

namespace moxiban::testing {

// A level played on a fresh stand-in device, as the runner plays it: the bundled content, a fresh
// data folder, a fixed seed, frames of 1/60 s. Suites that use it link the runner's machinery.
class LevelHostTest : public ::testing::Test {
protected:
    static constexpr long kSeed = 7;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { startHost(); }

    void TearDown() override {
        run.reset();
        host.reset();
    }

    // A new device over the same data folder (the game started again).
    void startHost(long seed = kSeed) {
        run.reset();
        host.reset();
        desktop::HostOptions options;
        options.assetsDir = BundledAssets::folder();
        options.dataDir = data.path();
        options.seed = seed;
        options.consolePort = 0;  // suites run side by side: any free port
        host = std::make_unique<desktop::GameHost>(options);
    }

    // Opens the level (once loading has finished) and steps until its scene runs.
    desktop::LevelRun& open(int level, bool autoplay = false) {
        transcript.str("");
        run = std::make_unique<desktop::LevelRun>(*host, level, &transcript);
        EXPECT_TRUE(run->open()) << run->error();
        run->setAutoplay(autoplay);
        run->step(kFrame);
        return *run;
    }

    void runFor(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i)
            run->step(kFrame);
    }

    // Steps until the board takes a chain (the ready-go caption is over); false when it never does.
    bool untilPlayable(float limit = 20.0f) {
        return run->waitForChainInput(static_cast<int>(limit * 60.0f), kFrame);
    }

    TempDir data;
    std::unique_ptr<desktop::GameHost> host;
    std::unique_ptr<desktop::LevelRun> run;
    std::ostringstream transcript;
};

}  // namespace moxiban::testing
