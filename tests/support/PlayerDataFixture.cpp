/*
 * Runs the game's data layer over a Java world and a home folder that lasts as long as the
 * fixture. Starting builds the Java world, clears the singletons and only then initialises the
 * data manager; stopping takes them down with the Java world last. A restart is a stop and a start
 * over the same folder, with the clock carried across.
 */
#include "support/PlayerDataFixture.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "game/bridge/jni/Helper.h"
#include "game/content/GameXMLReader.h"
#include "game/content/VideoBoosterXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/CppSQLCipherDB.h"
#include "game/data/DataManager.h"
#include "game/services/IAPManager.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "host/java/app/DeviceHelper.h"
#include "support/BundledAssets.h"
#include "support/SocialWorld.h"

namespace moxiban::testing {

std::vector<std::string> queryRows(CppSQLCipherDB& db, const std::string& sql,
                                   const std::vector<std::string>& values) {
    std::vector<std::string> result;
    CppSQLCipherQuery query = db.execQuery(sql, values);
    while (!query.eof()) {
        std::string row;
        for (int i = 0; i < query.numFields(); ++i) {
            // The separator goes between fields only, so the fields 1 and x give "1|x". A "|"
            // inside a value is not escaped.
            if (i > 0) row += '|';
            row += query.getStringField(i);
        }
        result.push_back(row);
        query.nextRow();
    }
    query.finalize();
    return result;
}

void PlayerDataFixture::SetUp() {
    EngineFixture::SetUp();
    assets_ = std::make_unique<BundledAssets>();
    GameXMLReader::getInstance()->load("game.xml");
    start({});
}

void PlayerDataFixture::TearDown() {
    // The data layer ends while the assets and the engine are still there, the reverse of the
    // order in SetUp.
    stop();
    assets_.reset();
    EngineFixture::TearDown();
}

void PlayerDataFixture::restart(const std::function<void(host::java::DeviceHelper&)>& beforeStart) {
    // Read before stop(), which destroys the device these values come from.
    timeStamp_ = device().timeStamp();
    tickCount_ = device().tickCount();
    stop();
    start(beforeStart);
}

void PlayerDataFixture::start(const std::function<void(host::java::DeviceHelper&)>& beforeStart) {
    const std::string home = home_.path();
    java_ = std::make_unique<JavaWorld>(
        [&](host::java::HostSettings& settings) { settings.writablePath = home; });
    // JavaWorld's constructor pointed the engine at its own temporary folder, which goes with it.
    // Pointing it at the home folder lets files outlive a restart.
    engine::FileUtils::getInstance()->setWritablePath(home);
    // The new world starts at its fixed constants, so the carried clock must be put back before
    // the data manager starts.
    device().setTimeStamp(timeStamp_);
    device().setTickCount(tickCount_);
    vavir::jni::Helper::initialize(java_->env());

    // A data manager an earlier test made (without a Java world) must not lend this run its clock.
    managers::DataManager::destroyInstance();
    managers::IAPManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    LocalizedString::purge();
    VideoBoosterXMLReader::getInstance()->reset();
    AchManager::getInstance()->resetProperties();
    resetSocialLayer();
    gameUtils::InetUtils::getInstance()->reset();
    // Called after the resets and before initialisation, so the data manager starts with the
    // device as the callback left it.
    if (beforeStart) beforeStart(device());
    managers::DataManager::getInstance()->initDataManager();
}

void PlayerDataFixture::stop() {
    managers::DataManager::destroyInstance();
    resetSocialLayer();
    managers::IAPManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    // Goes after the managers above, so the Java world still exists while they are destroyed.
    java_.reset();
    engine::FileUtils::getInstance()->setWritablePath("");
}

void PlayerDataFixture::openStore() {
    // The host status is read before the store starts, and the queue is drained last so that
    // answers already waiting are handled before this returns.
    gameUtils::InetUtils::getInstance()->readHostStatus();
    managers::IAPManager::getInstance()->initIAP();
    deliver();
}

void PlayerDataFixture::deliver() {
    engine::MainThreadQueue::getInstance().drain();
}

host::java::PurchasePlugin& PlayerDataFixture::plugin() {
    return java_->get<host::java::PurchasePlugin>();
}

host::java::DeviceHelper& PlayerDataFixture::device() {
    return java_->get<host::java::DeviceHelper>();
}

managers::DataManager* PlayerDataFixture::data() const {
    return managers::DataManager::getInstance();
}

UserData* PlayerDataFixture::me() const {
    return data()->getMe();
}

std::vector<std::string> PlayerDataFixture::rows(const std::string& sql,
                                                 const std::vector<std::string>& values) const {
    return queryRows(*data()->getDB(), sql, values);
}

}  // namespace moxiban::testing
