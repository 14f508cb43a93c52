// The inbox from the map as the runner shows it, logged in to the scripted social network with the
// runner's backend: the friend's gift waiting at the start is shown and, the lives being full, waits;
// an ask from the map lists the friends to choose, and the lives popup leads to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/GameHost.h"
#include "desktop/MapScreens.h"
#include "desktop/Screens.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapScene.h"
#include "support/BundledAssets.h"
#include "support/TempDir.h"
#include "support/TypedStart.h"

namespace {

class InboxFlows : public ::testing::Test {
protected:
    void SetUp() override {
        moxiban::desktop::HostOptions options;
        options.assetsDir = moxiban::testing::BundledAssets::folder();
        options.dataDir = data.path();
        options.backendDir = backend.path();
        options.socialFixture =
            (std::filesystem::path(options.assetsDir) / "social" / "fixture.json").string();
        options.seed = 7;
        options.consolePort = 0;
        host = std::make_unique<moxiban::desktop::GameHost>(options);
        ASSERT_EQ(host->error(), "");
    }
    void TearDown() override { host.reset(); }

    std::string typed(const std::string& commands) { return moxiban::testing::typedAtStart(*host, commands); }
    // Each part in this order.
    static void expectInOrder(const std::string& transcript, const std::vector<std::string>& parts) {
        size_t at = 0;
        for (const std::string& part : parts) {
            const size_t found = transcript.find(part, at);
            ASSERT_NE(found, std::string::npos) << "missing, or out of order: '" << part << "'\n"
                                                << transcript;
            at = found + part.size();
        }
    }

    moxiban::testing::TempDir data;
    moxiban::testing::TempDir backend;
    std::unique_ptr<moxiban::desktop::GameHost> host;
};

TEST_F(InboxFlows, TheTopBarsInboxShowsTheFriendsGiftWhichWaitsWhileTheLivesAreFull) {
    const std::string transcript = typed(
        "tap play\ntap continue\nwait 0.5\ntap continue\nwait 2\ntap inbox\ntap row-1\ntap close\ntap "
        "close\n");
    expectInOrder(
        transcript,
        {"screen: map", "> tap inbox", "popup: inbox: Messages", "Bob Ray", "sent you a life", "Accept",
         "buttons: close (close it), all (", "row-1 (", "> tap row-1",
         // Lives are full: the gift waits.
         "popup: message: ", "> tap close", "popup closed: message", "> tap close", "popup closed: inbox"});
}

TEST_F(InboxFlows, AnAskFromTheMapPrintsTheFriendsToChooseByName) {
    typed("tap play\ntap continue\nwait 0.5\ntap continue\nwait 2\n");
    auto* layer =
        dynamic_cast<MapScene*>(engine::Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_TRUE(layer);
    std::string mode = "lifes";
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.openAsk, &mode);
    for (int i = 0; i < 20; ++i)
        host->frame();
    auto screens = moxiban::desktop::MapScreens::forLayer(layer);
    moxiban::desktop::ScreenPrinter* shown = screens->shown();
    ASSERT_TRUE(shown);
    std::ostringstream printed;
    shown->print(printed);
    expectInOrder(printed.str(),
                  {"popup: ask friends: Ask friends", "Friends who play", "Bob Ray",
                   "buttons: close (close it), send (ask the chosen friends), playing-1 (choose Bob Ray)"});
    moxiban::desktop::ScreenPrinter* place = nullptr;
    ASSERT_TRUE(screens->button("playing-1", place));
}

TEST_F(InboxFlows, TheLivesPopupOfTheMapAsksFriendsThroughTheAskPopup) {
    // A life short of full, so the map's lives button opens its popup. The count is not read: the
    // backend's clock re-bases the game's on the log-in, and a second back reads one life fewer.
    managers::DataManager::getInstance()->getMe()->consumeLife(false);
    const std::string transcript =
        typed("tap play\ntap continue\nwait 0.5\ntap continue\nwait 2\ntap lives\ntap ask\ntap close\n");
    expectInOrder(transcript, {"screen: map: lives ", "> tap lives", "popup: lives",
                               "refill (buy a refill of the lives), ask (ask friends for lives)", "> tap ask",
                               "popup: ask friends: Ask friends", "playing-1 (choose Bob Ray)", "> tap close",
                               "popup closed: ask friends"});
}

}  // namespace
