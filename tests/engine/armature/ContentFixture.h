#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

namespace moxiban::testing {

// A fresh engine whose search path is the fixtures folder beside this file, with no armature data.
class ContentFixture : public EngineFixture {
protected:
    static std::string fixturesDir() {
        std::string here = __FILE__;
        return here.substr(0, here.find_last_of('/') + 1) + "fixtures/";
    }

    void SetUp() override {
        EngineFixture::SetUp();
        savedPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({fixturesDir()});
        engine::ArmatureDataManager::destroyInstance();
    }
    void TearDown() override {
        engine::ArmatureDataManager::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        EngineFixture::TearDown();
    }

    // Runs frames, counting them in `frame`: a callback sees the number of the frame running (1 for
    // the first), also while the main-thread queue drains at its start.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            step(1);
        }
    }

    int frame = 0;

private:
    std::vector<std::string> savedPaths_;
};

}  // namespace moxiban::testing
