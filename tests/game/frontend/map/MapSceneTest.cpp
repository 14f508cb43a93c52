// The map scene: its lives counter, when its buttons and the back key act, its events, the story a
// new level brings and the rewarded video's prize.
#include "game/frontend/map/MapScene.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "game/content/GameXMLReader.h"
#include "game/events/FrontEndEventNames.h"
#include "game/frontend/map/MapFixture.h"
#include "game/frontend/map/VideoPrize.h"
#include "game/frontend/stories/Stories.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/StringUtils.h"
#include "host/java/app/DeviceHelper.h"
#include "host/jvm/World.h"
#include "support/LogCapture.h"

namespace {

using moxiban::testing::MapFixture;

// Adds a lookup in the lives counter and the back key to the map fixture. Both go through the
// scene or view of the moment, so they stay right after a test opens the map again.
class MapSceneTest : public MapFixture {
protected:
    // The search starts at the top bar's child tagged TAG_LIVES, not at the whole scene, so a
    // widget of the same name in another layout cannot be picked up.
    engine::ui::Widget* livesWidget(const char* name) const {
        return LayoutParts::find(scene()->getTopBar()->getChildByTag(MapScene::TAG_LIVES), name);
    }
    static void back() {
        // Only the release of the key is sent, because that is what the scene acts on.
        engine::Director::getInstance()->getOpenGLView()->handleKeyReleased(
            engine::EventKeyboard::KeyCode::KEY_BACK);
    }
};

TEST_F(MapSceneTest, FullLivesHideTheTimerAndDisableTheButton) {
    ASSERT_NE(openMap(), nullptr);
    // The precondition of all that follows: a player short of a life would rightly see the timer.
    ASSERT_EQ(me()->getLives(), me()->getMaxLives());
    EXPECT_EQ(LayoutParts::getText(livesWidget("livesAmount_label")), std::to_string(me()->getMaxLives()));
    for (const char* name : {"livesIn_label", "plusSign", "bg", "moreLives_title"})
        EXPECT_FALSE(livesWidget(name)->isVisible()) << name;
    EXPECT_FALSE(livesWidget("Button_1")->isEnabled());
}

TEST_F(MapSceneTest, OneLifeShortTheTimerCountsDownFrameByFrame) {
    auto* device = host->world().find<host::java::DeviceHelper>();
    const jlong ticks = device->tickCount();
    // The counter is set before the life is used up, so that the countdown and the ticks set in
    // the loop below start from the same value.
    device->setTickCount(ticks);
    me()->consumeLife(false);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(LayoutParts::getText(livesWidget("livesAmount_label")),
              std::to_string(me()->getMaxLives() - 1));
    for (const char* name : {"livesIn_label", "plusSign", "bg", "moreLives_title"})
        EXPECT_TRUE(livesWidget(name)->isVisible()) << name;
    EXPECT_TRUE(livesWidget("Button_1")->isEnabled());
    const int start = me()->getSecondsNextLive();
    std::string last = LayoutParts::getText(livesWidget("livesIn_label"));
    int changes = 0;
    // 72 frames make three seconds: (frame + 1) / 24 becomes 1 at frame 23, 2 at frame 47 and 3 at
    // frame 71, so the label must change exactly three times.
    for (int frame = 0; frame < 24 * 3; ++frame) {
        // The device's tick counter moves on a second every 24 frames.
        device->setTickCount(ticks + (frame + 1) / 24);
        frames(1);
        const std::string shown = LayoutParts::getText(livesWidget("livesIn_label"));
        // Compared on every frame, so a label that lags even one frame behind the player's data
        // fails.
        ASSERT_EQ(shown, gameUtils::StringUtils::formatIntToTime(me()->getSecondsNextLive()))
            << "frame " << frame;
        changes += shown != last ? 1 : 0;
        last = shown;
    }
    EXPECT_EQ(me()->getSecondsNextLive(), start - 3);
    EXPECT_EQ(changes, 3) << "once a second";
}

// One long run through the top bar: each tap depends on the input flag left by the step before, so
// the order of the blocks matters.
TEST_F(MapSceneTest, TopBarTapsWaitForTheInputAndOpenTheirPopupsAQuarterSecondLater) {
    // With full lives the button is disabled and the taps below would do nothing.
    me()->consumeLife(false);
    ASSERT_NE(openMap(), nullptr);
    ASSERT_TRUE(tap("Button_1"));
    // The wait is long enough for the input to come on and for a delayed popup to appear, which
    // shows that the early tap was dropped and not merely postponed.
    seconds(1.0);
    EXPECT_FALSE(scene()->getLivesPopUp()->isShown()) << "before 0.3 s nothing opens";
    ASSERT_TRUE(game()->inputEnabled);

    ASSERT_TRUE(tap("Button_1"));
    EXPECT_FALSE(game()->inputEnabled) << "off at once";
    // Four frames of 0.05 s make 0.2 s, just short of the quarter second; two more make 0.3 s,
    // just past it. Stopping on either side avoids relying on a rounded sum of exactly 0.25.
    framesOf(0.05f, 4);
    EXPECT_FALSE(scene()->getLivesPopUp()->isShown());
    framesOf(0.05f, 2);
    EXPECT_TRUE(scene()->getLivesPopUp()->isShown()) << "0.25 s after the tap";

    ASSERT_TRUE(tap("settingsBtn"));
    seconds(1.0);
    EXPECT_FALSE(scene()->getSettingsPopUp()->isShown()) << "not while a popup is up";
    // With a popup up, the back key belongs to the popup: it closes it and gives the input back,
    // and the game stays open.
    back();
    EXPECT_EQ(host->endCount(), 0) << "the back key does not end the game under a popup";
    EXPECT_FALSE(scene()->getLivesPopUp()->isShown()) << "it closes the lives popup";
    EXPECT_TRUE(game()->inputEnabled);
    // Shown directly this time, so that the close button can be tried without going through the
    // delayed tap again.
    scene()->getLivesPopUp()->show("");
    ASSERT_TRUE(tap("closeXBtn"));
    EXPECT_FALSE(scene()->getLivesPopUp()->isShown());
    EXPECT_TRUE(game()->inputEnabled);

    ASSERT_TRUE(tap("greenBtn"));
    // Nine frames are 0.45 s and two more make 0.55 s, which puts the half second between the two
    // checks. The popup is created only when it opens, hence the null before.
    framesOf(0.05f, 9);
    EXPECT_EQ(scene()->getWhatsNewPopup(), nullptr) << "the news opens only after half a second";
    framesOf(0.05f, 2);
    ASSERT_NE(scene()->getWhatsNewPopup(), nullptr);
    EXPECT_TRUE(scene()->getWhatsNewPopup()->isShown());
    ASSERT_TRUE(tap("playBtn"));
    EXPECT_TRUE(game()->inputEnabled);
    back();
    EXPECT_EQ(host->endCount(), 1) << "with the input on, back ends the game";
}

// The same key is released twice, before and after the input comes on, so only the wait in between
// can account for the different result.
TEST_F(MapSceneTest, TheBackKeyBeforeTheInputComesOnIsIgnored) {
    ASSERT_NE(openMap(), nullptr);
    back();
    EXPECT_EQ(host->endCount(), 0);
    seconds(0.5);
    back();
    EXPECT_EQ(host->endCount(), 1);
}

TEST_F(MapSceneTest, TheRoadblockPopupOpensOnlyAtTheNextRoadblockLevel) {
    won(5);
    ASSERT_NE(openMap(), nullptr);
    seconds(0.5);
    dispatch(game()->names.activateRoadblockMap);
    EXPECT_EQ(scene()->getRoadblockPopUp(), nullptr) << "level 6 is below the roadblock";

    won(9);
    // The map is not opened again: the handler must read the player's level when the event
    // arrives, not when the scene was built.
    dispatch(game()->names.activateRoadblockMap);
    ASSERT_NE(scene()->getRoadblockPopUp(), nullptr);
    EXPECT_TRUE(scene()->getRoadblockPopUp()->isShown()) << "level 10 is the roadblock's";
    // Closes the popup, so that the last check can tell whether the stray event opened it again.
    scene()->getRoadblockPopUp()->hidden();

    // Every roadblock open already: a stray event is ignored with a line.
    won(10);
    // The number of opened roadblocks is set to the number of all roadblocks, which leaves no next
    // one to look up.
    me()->setRoadblock(static_cast<int>(GameXMLReader::getInstance()->getRoadblocks().size()), false, false);
    moxiban::testing::LogCapture log;
    dispatch(game()->names.activateRoadblockMap);
    EXPECT_TRUE(log.contains("activateRoadblockMap"));
    EXPECT_FALSE(scene()->getRoadblockPopUp()->isShown());
}

TEST_F(MapSceneTest, ALevelIntroShowsItsPopupOnceAndAMalformedOneIsIgnored) {
    won(3);
    ASSERT_NE(openMap(), nullptr);
    seconds(0.5);
    // The event carries a pointer to this int. The dispatch handles it before returning, so a
    // local variable lives long enough.
    int level = 4;  // obstacle_1
    dispatch(game()->names.levelIntro, &level);
    ASSERT_NE(scene()->getLevelIntroPopup(), nullptr);
    EXPECT_TRUE(scene()->getLevelIntroPopup()->isShown());
    EXPECT_EQ(scene()->getLevelIntroPopup()->getLevel(), 4);

    moxiban::testing::LogCapture log;
    int plain = 2;  // no intro at all
    // The popup object remains from level 4, so it must be hidden first for the check after the
    // second event to mean anything.
    scene()->getLevelIntroPopup()->hidden();
    dispatch(game()->names.levelIntro, &plain);
    EXPECT_FALSE(scene()->getLevelIntroPopup()->isShown());
    EXPECT_TRUE(log.contains("intro id"));
    // A rejected intro must not leave the input off, or the player would be stuck on the map.
    EXPECT_TRUE(game()->inputEnabled) << "the map goes on";
}

// The story a won level brings: the game settings' id of the level just won decides it.
struct UnlockStory {
    // The number is the story's place in the player's data and need not match the class: number 4
    // is shown by Story5 and number 5 by Story6.
    int won;
    int number;
    const std::type_info& story;
};

TEST_F(MapSceneTest, AnUnlockShowsTheStoryTheWonLevelBringsOnce) {
    const UnlockStory cases[] = {
        {3, 2, typeid(Story2)},
        {6, 3, typeid(Story3)},
        {9, 4, typeid(Story5)},
        {10, 5, typeid(Story6)},
    };
    won(1);
    ASSERT_NE(openMap(), nullptr);
    dispatch(frontend::eventNames().onUnlockLevelAnimation);
    // Twice the half second a story takes to start, so a late one would be noticed.
    seconds(1.0);
    EXPECT_EQ(scene()->getStory(), nullptr) << "level 1 brings no story";
    for (const UnlockStory& c : cases) {
        SCOPED_TRACE("story " + std::to_string(c.number));
        won(c.won);
        // Level 10 lies behind the first roadblock, so a player who has won it must have opened
        // one; for 3, 6 and 9 levels none is open yet.
        me()->setRoadblock(c.won >= 10 ? 1 : 0, false, false);
        ASSERT_NE(openMap(), nullptr);
        // -1 stands for a story not yet seen. Without this, a story marked by an earlier case
        // would make the next checks fail for an unclear reason.
        ASSERT_EQ(me()->getStory(c.number), -1);
        dispatch(frontend::eventNames().onUnlockLevelAnimation);
        // Four steps reach 0.4 s and two more 0.6 s, on either side of the half second.
        framesOf(0.1f, 4);
        EXPECT_EQ(scene()->getStory(), nullptr) << "half a second later";
        framesOf(0.1f, 2);
        ASSERT_NE(scene()->getStory(), nullptr);
        // typeid on the dereferenced pointer gives the class of the actual object, not of the
        // pointer's declared type.
        EXPECT_EQ(typeid(*scene()->getStory()), c.story);
        EXPECT_NE(me()->getStory(c.number), -1) << "seen as soon as it starts";

        // Seen: the next unlock after the same level shows nothing.
        ASSERT_NE(openMap(), nullptr);
        // The new map has no story of its own, so only the mark in the player's data can hold the
        // story back here.
        dispatch(frontend::eventNames().onUnlockLevelAnimation);
        seconds(1.0);
        EXPECT_EQ(scene()->getStory(), nullptr);
    }
}

TEST_F(MapSceneTest, AWatchedVideoGrantsItsPrizeOnceAndOnlyWhenOneWasAsked) {
    won(5);
    ASSERT_NE(openMap(), nullptr);
    seconds(0.5);
    // The prize is drawn by chance, so the test adds up all boosters and power-ups and looks only
    // at how the total changes.
    const auto boosters = [] {
        int total = 0;
        for (int id : {5000, 5001, 5002, 5003})
            total += me()->getBooster(id);
        for (int id : {1000, 1001, 1002})
            total += me()->getPowerUp(id);
        return total;
    };
    const int before = boosters();

    // The finished video is announced without a request, which must neither grant anything nor
    // open the popup, even after a second.
    dispatch(game()->names.doneVideoBooster);
    seconds(1.0);
    EXPECT_EQ(boosters(), before) << "no video was asked for";
    EXPECT_EQ(scene()->getVideoRewardPopup(), nullptr);

    dispatch(game()->names.checkVideoBooster);
    ASSERT_TRUE(scene()->getVideoPanel()->isVisible());
    // This tap is the request; it calls the video player on the Java side once and lets the next
    // finished video pay out.
    ASSERT_TRUE(tap("getFreeBooster_btn"));
    EXPECT_EQ(host->world().getClass("com/adcolony/ADColony").countCalls("showVideo"), 1u);
    dispatch(game()->names.doneVideoBooster);
    // Checked without running a frame: the grant happens inside the event, before the popup, so
    // leaving the map early cannot lose it.
    EXPECT_EQ(boosters(), before + 1) << "granted when chosen";
    EXPECT_FALSE(scene()->getVideoPanel()->isVisible());
    dispatch(game()->names.doneVideoBooster);
    EXPECT_EQ(boosters(), before + 1) << "one prize a video";

    // The map rebuilt before the popup came: the prize stays.
    ASSERT_NE(openMap(), nullptr);
    // Long enough for the popup's delay to pass, so a second grant tied to it would show in the
    // total.
    seconds(1.0);
    EXPECT_EQ(boosters(), before + 1);
}

TEST_F(MapSceneTest, TheVideoPopupShowsThePrizeAfterTheGrant) {
    won(5);
    ASSERT_NE(openMap(), nullptr);
    seconds(0.5);
    dispatch(game()->names.checkVideoBooster);
    ASSERT_TRUE(tap("getFreeBooster_btn"));
    dispatch(game()->names.doneVideoBooster);
    // 14 frames are 0.7 s and two more make 0.8 s; the popup appears in between, well after the
    // prize was granted.
    framesOf(0.05f, 14);
    EXPECT_EQ(scene()->getVideoRewardPopup(), nullptr);
    framesOf(0.05f, 2);
    ASSERT_NE(scene()->getVideoRewardPopup(), nullptr);
    EXPECT_TRUE(scene()->getVideoRewardPopup()->isShown());
    EXPECT_EQ(scene()->getVideoRewardPopup()->getPrize().id, scene()->getPrize().id);
}

// The prize's candidates by what the player unlocked and was shown.
TEST_F(MapSceneTest, TheVideoPrizeIsDrawnFromWhatThePlayerUnlocked) {
    // Reduces a list to its ids in their order, because the order decides which prize a draw hits.
    const auto ids = [](const std::vector<booster>& list) {
        std::vector<int> out;
        for (const booster& b : list)
            out.push_back(b.id);
        return out;
    };
    auto* settings = GameXMLReader::getInstance();
    EXPECT_TRUE(VideoPrize::candidates(*me(), *settings).empty()) << "nothing unlocked";
    // With no candidates the draw falls back to 5002, so choosing never comes back without a
    // prize.
    EXPECT_EQ(VideoPrize::choose({}, *settings, 1700000000).id, 5002);

    won(12);
    EXPECT_TRUE(VideoPrize::candidates(*me(), *settings).empty()) << "unlocked but never introduced";
    // Marking the four boosters as introduced also brings in the power-ups, as the expected list
    // shows, while 5003 stays out although it is marked.
    for (int id : {5000, 5001, 5002, 5003})
        me()->setBoosterIntro(id, false, false);
    const std::vector<booster> all = VideoPrize::candidates(*me(), *settings);
    EXPECT_EQ(ids(all), (std::vector<int>{5000, 5002, 5001, 1000, 1002, 1001}));

    // The 48-bit generator seeded with the time stamp: 1700000000 draws 1937735662, 1700000004
    // draws 827935944 and 1700000002 draws 1382835803.
    EXPECT_EQ(VideoPrize::choose(all, *settings, 1700000000).id, 1002);
    EXPECT_EQ(VideoPrize::choose(all, *settings, 1700000004).id, 5000);
    EXPECT_EQ(VideoPrize::choose(all, *settings, 1700000002).id, 1001);

    const int powerUps = me()->getPowerUp(1002);
    // The same time stamp as above draws 1002 again, so the test knows which count must rise.
    VideoPrize::grant(*me(), VideoPrize::choose(all, *settings, 1700000000));
    EXPECT_EQ(me()->getPowerUp(1002), powerUps + 1) << "a power-up goes to the power-ups";
}

}  // namespace
