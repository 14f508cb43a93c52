#include "BackendFixture.h"

#include <chrono>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"
#include "game/services/FBManager.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/InetUtils.h"
#include "host/backend/PlayerStore.h"

namespace moxiban::testing {

void BackendFixture::SetUp() {
    PlayerDataFixture::SetUp();
    auto settings = backend::BackendSettings::withBuildKeys();
    settings.dataDir = serverDir_.path() + "data";
    settings.contentDir = serverDir_.path() + "content/";
    settings.clock = [] { return int64_t{1700000100}; };
    settings.randomSeed = 11;
    server_ = std::make_unique<backend::BackendServer>(settings);
    ASSERT_GT(server_->start(), 0);
    pointClientAtServer();
    // Going online starts the automatic login; each test starts its own session instead.
    gameUtils::InetUtils::getInstance()->changeInternalStatus(gameUtils::InetUtils::STATUS_CONNECTED);
    client().leave();
    settle();
}

void BackendFixture::TearDown() {
    // Nothing of this test may still be on its way when the next one starts.
    settle();
    engine::HttpClient::destroyInstance();
    server_.reset();
    PlayerDataFixture::TearDown();
}

host::java::BackendClient& BackendFixture::client() {
    return java().get<host::java::BackendClient>();
}

void BackendFixture::pointClientAtServer() {
    client().setUrl(server_->url());
    client().setTimeoutsMs(kConnectTimeoutMs, kTimeoutMs);
}

void BackendFixture::useSocialUser(const std::string& userId) {
    auto* social = managers::FBManager::getInstance();
    social->setLoggedIn(!userId.empty());
    social->setUserId(userId);
}

bool BackendFixture::connect() {
    managers::FBManager::getInstance()->PIOLogin();
    return settle([] { return managers::FBManager::getInstance()->isPIOConnected(); });
}

bool BackendFixture::settle(const std::function<bool()>& done) {
    // The answers come from the HTTP client's thread through the main-thread queue; they are taken as
    // they come without moving the game's clock (a time-out is real time, the reconnection delay the
    // game's), then one frame runs. The bound is real time, generous for a loaded machine.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < limit) {
        engine::MainThreadQueue::getInstance().drain();
        if (client().pending() == 0 && (!done || done())) {
            step();
            return true;
        }
        std::this_thread::yield();
    }
    return false;
}

void BackendFixture::restartOnline() {
    restart([](host::java::DeviceHelper&) {
        gameUtils::InetUtils::getInstance()->changeInternalStatus(gameUtils::InetUtils::STATUS_CONNECTED);
    });
    managers::ConnectionStateManager::destroyInstance();
    pointClientAtServer();
}

std::vector<std::string> BackendFixture::serverLevels(const std::string& user) {
    backend::PlayerStore store(serverDir_.path() + "data/players/" + user + ".sqlite");
    std::vector<std::string> levels;
    for (const auto& level : store.levels())
        levels.push_back(std::to_string(level.id) + "," + std::to_string(level.score) + "," +
                         std::to_string(level.stars) + "," + std::to_string(level.lastRetry));
    return levels;
}

}  // namespace moxiban::testing
