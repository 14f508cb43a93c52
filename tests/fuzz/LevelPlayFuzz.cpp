// A level file as the game plays it: loaded, then played by the automatic player for a bounded number of
// frames on a stand-in device with the bundled content behind it, then left for another screen. Whatever
// the file holds, a level the reader takes must build, play and go without a fault.

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "desktop/GameHost.h"
#include "desktop/LevelRun.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/CppSQLCipherDB.h"
#include "game/data/DataManager.h"

namespace {

// A level file is a few kilobytes; a longer input only costs time.
constexpr size_t kMaxInput = 16 * 1024;
// Each input plays at most this long: 30 seconds of the game in frames of a tenth.
constexpr int kFrames = 300;
constexpr float kFrame = 0.1f;

struct Device {
    std::unique_ptr<moxiban::desktop::GameHost> host;
    // The fuzzed level's folder, first on the search paths.
    std::string levels;
};

Device& device() {
    static Device* made = [] {
        auto* fresh = new Device();
        const std::string home = engine::FileUtils::getInstance()->getWritablePath();
        moxiban::desktop::HostOptions options;
        options.assetsDir = MOXIBAN_SOURCE_ASSETS;
        options.dataDir = home + "device";
        options.seed = 1;
        fresh->host = std::make_unique<moxiban::desktop::GameHost>(options);
        fresh->host->finishLoading();
        fresh->levels = home + "fuzzed/";
        engine::FileUtils::getInstance()->createDirectory(fresh->levels + "levels");
        engine::FileUtils::getInstance()->addSearchPath(fresh->levels, true);
        // The device's saves need not reach the disk for each move.
        CppSQLCipherDB* db = managers::DataManager::getInstance()->getDB();
        db->execDML("PRAGMA synchronous = OFF");
        db->execDML("PRAGMA journal_mode = MEMORY");
        return fresh;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    Device& phone = device();
    std::ofstream(phone.levels + "levels/level_1.xml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::FileUtils::getInstance()->purgeCachedEntries();
    {
        moxiban::desktop::LevelRun run(*phone.host, 1, nullptr);
        if (run.open()) {
            run.setAutoplay(true);
            run.runToEnd(kFrames, kFrame);
        }
    }
    // Away from the level, as a player leaving for the map: the level scene goes with its frame.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    phone.host->frame(kFrame);
    phone.host->frame(kFrame);
    return 0;
}
