// The player's data as the game loads it from a database whose rows hold anything: each input fills the
// tables of the encrypted database with values it chooses, and the data manager loads the player's
// record from them. Whatever the rows hold, the record keeps every value within its range and knows
// only the boosters and power-ups the game settings define.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/FileUtils.h"
#include "game/bridge/jni/Helper.h"
#include "game/content/GameXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/CppSQLCipherDB.h"
#include "game/data/DataManager.h"
#include "game/data/GameAchievements.h"
#include "game/data/UserData.h"
#include "game/data/sqlCipher.h"
#include "host/java/GameClasses.h"
#include "host/java/HostSettings.h"
#include "host/jvm/World.h"

using moxiban::fuzz::check;

namespace {

struct Table {
    const char* name;
    std::vector<const char*> columns;
};

// The tables the player's record is loaded from (the user row is updated in place).
const std::vector<Table> kTables = {
    {"levels", {"id", "score", "stars", "lastretry"}},
    {"boosters", {"id", "amount"}},
    {"powers", {"id", "amount"}},
    {"magicfood", {"id"}},
    {"level_intro", {"id"}},
    {"booster_intro", {"id"}},
    {"roadblock_friends", {"id", "friends"}},
    {"story", {"id"}},
    {"ach_props", {"id", "value"}},
    {"leaderboards", {"id", "value"}},
    {"spender", {"id"}},
    {"whatsnew", {"id"}},
    {"videobooster", {"id"}},
};
constexpr int kLevelsChecked = 20;

// A value as a tampered or damaged row may hold it: a number of any size, one the game uses, or text.
std::string value(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            return std::to_string(in.ConsumeIntegral<int64_t>());
        case 1:
            return std::to_string(in.ConsumeIntegralInRange<int>(-5, 20));
        case 2:
            return std::to_string(in.PickValueInArray({1000, 1001, 1002, 5000, 5001, 5002, 5003}));
        case 3:
            return in.PickValueInArray<std::string>({"com.quorvane.Moxiban.TotalScoreEarned",
                                                     "completeorders_150", "1e30", "-0", "3.5", "", " 7",
                                                     "99999999999999999999"});
        case 4:
            return std::to_string(in.ConsumeIntegral<int32_t>());
        default:
            return in.ConsumeRandomLengthString(16);
    }
}

managers::DataManager* startedData() {
    static managers::DataManager* data = [] {
        moxiban::fuzz::setUpEngine();
        auto* files = engine::FileUtils::getInstance();
        files->addSearchPath(MOXIBAN_SOURCE_ASSETS);
        host::java::HostSettings settings;
        settings.writablePath = files->getWritablePath();
        auto* world = new host::jvm::World();
        host::java::installGameClasses(*world, settings);
        world->install();
        vavir::jni::Helper::initialize(world->getEnv());
        GameXMLReader::getInstance()->load("game.xml");
        auto* started = managers::DataManager::getInstance();
        started->initDataManager();
        // Each input rewrites the tables: it need not reach the disk.
        started->getDB()->execDML("PRAGMA synchronous = OFF");
        started->getDB()->execDML("PRAGMA journal_mode = MEMORY");
        return started;
    }();
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    managers::DataManager* data = startedData();
    FuzzedDataProvider in(bytes, size);
    // The rows go in through the helper itself: one the schema refuses (text as a row id) is simply not
    // there, and the game's own statements stay untouched by it.
    sqlCipher* helper = sqlCipher::getInstance();
    helper->execDML("BEGIN", {});
    for (const Table& table : kTables) {
        helper->execDML(std::string("DELETE FROM ") + table.name, {});
        const int rows = in.ConsumeIntegralInRange(0, 4);
        for (int row = 0; row < rows; ++row) {
            std::string names;
            std::string marks;
            std::vector<std::string> values;
            for (const char* column : table.columns) {
                names += (names.empty() ? "" : ", ") + std::string(column);
                marks += marks.empty() ? "?" : ", ?";
                values.push_back(value(in));
            }
            helper->execDML(std::string("INSERT OR IGNORE INTO ") + table.name + " (" + names + ") VALUES (" +
                                marks + ")",
                            values);
        }
    }
    helper->execDML("UPDATE user SET name = ?, fbid = ?, lives = ?, roadblock = ? WHERE id = 0",
                    {value(in), value(in), value(in), value(in)});
    helper->execDML("COMMIT", {});

    data->initMyData();
    const UserData* me = data->getMe();
    for (int level = -1; level <= kLevelsChecked; ++level) {
        check(me->getStars(level) >= 0 && me->getStars(level) <= 3);
        check(me->getScore(level) >= 0);
        check(me->getLastRetry(level) >= 0);
    }
    const auto boosters = GameXMLReader::getInstance()->getBoosters();
    for (const booster& known : boosters)
        check(me->getBooster(known.id) >= 0);
    for (const combo& known : GameXMLReader::getInstance()->getComboListFilter(-1))
        check(me->getPowerUp(known.id) >= 0);
    for (int unknown : {-1, 0, 1, 999, 1003, 4999, 5004})
        check(me->getBooster(unknown) == 0 && me->getPowerUp(unknown) == 0);
    check(me->getTotalScore() >= 0);
    check(me->getRoadblock() >= 0 && me->getRoadblock() <= static_cast<int>(data->getRoadblocks().size()));
    check(me->getLives() >= 0 && me->getLives() <= me->getMaxLives());
    for (const std::string& key : GameAchievements::propertyKeys())
        check(AchManager::getInstance()->getPropertyValue(key) >= 0);
    moxiban::fuzz::endFrame();
    return 0;
}
