// The map's service popups typed at the runner's prompt: the booster shop, the settings, the credits
// with the data wipe's question, and the first roadblock opened through its tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/GameXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "support/StartHost.h"
#include "support/TypedStart.h"

namespace {

// Sends lines of commands to the prompt through typed() and looks for pieces of the transcript in
// a fixed order, then checks the user data for what the commands changed or left alone. Progress
// is set up before typing, because a whole script runs in one call, and both scripts end with
// quit.
class MapPopupsSessions : public moxiban::testing::StartHostTest {
protected:
    void SetUp() override {
        StartHostTest::SetUp();
        ASSERT_TRUE(host->finishLoading());
        // Straight to the map.
        me()->setStory(1, true, false);
    }
    static UserData* me() { return managers::DataManager::getInstance()->getMe(); }
    std::string typed(const std::string& commands) { return moxiban::testing::typedAtStart(*host, commands); }
};

TEST_F(MapPopupsSessions, TheShopTheSettingsAndTheCreditsPrintWithTheirButtonsAndTheWipeIsAskedFirst) {
    // These three stars give the data wipe something to lose; the last check finds them still
    // there.
    me()->setStars(1, 3, true, false);
    std::string commands =
        "tap play\ntap boosters\ntap singles\ntap close\ntap settings\ntap close\ntap credits\n";
    // All fifteen taps come before the answer, and the transcript must show the wipe's question
    // after them.
    for (int tap = 1; tap <= 15; ++tap)
        commands += "tap id-line\n";
    // Answering no closes only the question, so the credits popup beneath it needs a close of its
    // own.
    const std::string transcript = typed(commands + "tap no\ntap close\nquit\n");
    expectInOrder(transcript, {"screen: map", "> tap boosters", "popup: booster shop: bundles:",
                               "1. 7 Special Mix, $4.99 (locked)", "buy-10 (buy offer 10)", "> tap singles",
                               "popup: booster shop: single boosters:", "popup closed: booster shop",
                               "popup: settings: Settings / Sound / Music", "social (log in, or log out)",
                               "popup closed: settings", "popup: credits: Credits",
                               "left-logo (one life more (development aid))",
                               "popup: question: Clear Data: ", "buttons: yes (answer yes), no (answer no)",
                               "> tap no", "popup closed: question", "popup closed: credits"});
    EXPECT_EQ(me()->getStars(1), 3) << "the answer was no";
}

TEST_F(MapPopupsSessions, TheFirstRoadblockOpensThroughItsTutorial) {
    // The list holds level numbers, and its first entry sets how far progress must reach. If it
    // were 10, levels 1 to 9 would get two stars each and level 10 none.
    const int roadblock = GameXMLReader::getInstance()->getRoadblocks().front();
    for (int level = 1; level < roadblock; ++level)
        me()->setStars(level, 2, true, false);
    // The second tap is on the tutorial's own button, named tap, and the wait lets the game run on
    // before quit.
    const std::string transcript = typed("tap play\ntap truck\ntap tap\nwait 5\nquit\n");
    expectInOrder(transcript, {"screen: map", "> tap truck", "popup: roadblock tutorial:", "buttons: tap (",
                               "> tap tap", "popup closed: roadblock tutorial", "screen: map"});
    EXPECT_EQ(me()->getRoadblock(), 1);
}

}  // namespace
