/*
 * Drives the event manager's advertising calls and reads what reached the host's Java classes. The
 * interstitial tests set the player's frontier or spender flag, ask for an advertisement and look
 * at the recorded calls. The video tests also need deliver(), since the end of a video comes back
 * to the game as a custom event only when the waiting answers are handed over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/bridge/jni/Helper.h"
#include "game/services/EventManager.h"
#include "host/java/ads/ADColony.h"
#include "host/jvm/World.h"

namespace {

using managers::EventManager;

constexpr const char* kInterstitials = "com/chartboost/CBoost";

class AdvertisingTest : public moxiban::testing::ServicesFixture {
protected:
    EventManager* ads() { return EventManager::getInstance(); }
};

TEST_F(AdvertisingTest, InterstitialsFromTheEleventhLevelOnEveryFifth) {
    struct Case {
        int frontier;
        bool shown;
    };
    // Shown at 11 and then at each fifth level: 16 and 21 are 5 and 10 past it. Level 1 lies on
    // the same step of five but comes before the eleventh, so it shows nothing.
    const Case cases[] = {{1, false},  {10, false}, {11, true}, {12, false},
                          {15, false}, {16, true},  {21, true}, {22, false}};
    for (const Case& c : cases) {
        // The recorded calls pile up, so they are cleared for the size to count this case alone.
        java().cls(kInterstitials).clearCalls();
        player->playerFigures.lastLevel = c.frontier;
        ads()->showInter(ads()->names.levelComplete);
        const auto shown = calls(kInterstitials, "OnShowInterstitial");
        EXPECT_EQ(shown.size(), c.shown ? 1u : 0u) << c.frontier;
        if (c.shown && !shown.empty()) {
            EXPECT_EQ(shown[0], std::vector<std::string>{"Level Complete"});
        }
    }
}

TEST_F(AdvertisingTest, APlayerWhoBoughtSomethingNeverSeesOne) {
    player->spender = true;
    // Levels 11, 16 and 21 show an advertisement to other players, so here the spender flag is
    // what holds it back.
    for (int frontier : {11, 16, 21, 51}) {
        player->playerFigures.lastLevel = frontier;
        ads()->showInter(ads()->names.quit);
    }
    EXPECT_TRUE(calls(kInterstitials, "OnShowInterstitial").empty());
    ads()->showMoreApps();
    EXPECT_EQ(calls(kInterstitials, "OnShowMoreApps").size(), 1u);
}

TEST_F(AdvertisingTest, AVideoWatchedToItsEndIsAnnounced) {
    int done = 0;
    director()->getEventDispatcher()->addCustomEventListener("doneVideoBooster",
                                                             [&](engine::EventCustom*) { ++done; });
    ads()->showVideo();
    EXPECT_EQ(calls(host::java::ADColony::kClassName, "showVideo").size(), 1u);
    EXPECT_EQ(done, 0);
    deliver();
    EXPECT_EQ(done, 1);

    // Closed early: nothing comes back.
    java().get<host::java::ADColony>().setWatchesToTheEnd(false);
    ads()->showVideo();
    deliver();
    // A second delivery gives a late announcement its chance to arrive before the count is
    // checked.
    deliver();
    EXPECT_EQ(done, 1);
}

TEST_F(AdvertisingTest, AVideoCanBeShownOnlyWhereTheClientIsReached) {
    EXPECT_TRUE(ads()->canShowVideo());

    // A Java side without the video client.
    host::jvm::World bare;
    bare.install();
    // The helper is pointed at the new world's environment, so the client is looked up there;
    // afterwards the fixture's own world and environment are put back in the same way, before the
    // bare one goes out of scope.
    vavir::jni::Helper::initialize(bare.getEnv());
    EXPECT_FALSE(ads()->canShowVideo());
    bare.uninstall();
    java().world().install();
    vavir::jni::Helper::initialize(java().env());
    EXPECT_TRUE(ads()->canShowVideo());
}

}  // namespace
