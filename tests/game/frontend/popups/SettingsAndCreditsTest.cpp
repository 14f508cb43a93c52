// The settings and the credits: a slider reported once per showing, the controls inert while a log-in
// runs, the id line's taps asking before the data wipe, and the development aids by build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "game/content/GameXMLReader.h"
#include "game/frontend/map/MapFixture.h"
#include "game/frontend/popups/CreditsPopUp.h"
#include "game/frontend/popups/SettingsPopUp.h"
#include "game/services/FBManager.h"
#include "game/services/GCManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/LocalizedString.h"
#include "host/java/analytics/DeltaDNA.h"
#include "host/java/app/DeviceHelper.h"
#include "host/java/app/NativeUtils.h"
#include "host/jvm/World.h"

namespace {

using moxiban::testing::MapFixture;
using TouchType = engine::ui::Widget::TouchEventType;
using SliderEvent = engine::ui::Slider::EventType;

// Each test runs on a real map scene. The analytics calls are read from the host's recorded Java
// calls and the questions from the engine's message box log, so nothing needs a device or a player
// to answer.
class SettingsAndCreditsTest : public MapFixture {
protected:
    // The log is cleared before the test as well as after it, because counts such as three "Clear
    // Data" boxes or exactly two language boxes are absolute.
    void SetUp() override {
        MapFixture::SetUp();
        engine::clearMessageBoxLog();
    }
    // These are singletons that outlive a test. A log-in or log-out may end a test with
    // settingsEnabled still false, which would leave the next test's controls inert, so the flag,
    // the session and the bundle id source are put back before the base class tears down.
    void TearDown() override {
        gameUtils::EnvironmentUtils::getInstance()->setBundleIdSource(nullptr);
        engine::clearMessageBoxLog();
        game()->settingsEnabled = true;
        managers::FBManager::getInstance()->setLoggedIn(false);
        MapFixture::TearDown();
    }
    // Makes a new map each time and gives null when that fails. The callers check the pointer and
    // isShown() together, so a popup that exists but did not open fails at once.
    SettingsPopUp* openSettings() {
        if (!openMap()) return nullptr;
        seconds(0.5);
        scene()->ClickOpenSettings();
        return scene()->getSettingsPopUp();
    }
    // Unlike openSettings(), this keeps a map that is already open, so a test can call it once per
    // round of a loop and work on the same scene.
    CreditsPopUp* openCredits() {
        if (!scene() && !openMap()) return nullptr;
        seconds(0.5);
        scene()->ClickOpenCredits();
        return scene()->getCreditsPopUp();
    }
    // The options reported to analytics.
    std::vector<std::string> options() {
        // The option is the second argument of each recorded call, in the order the calls were
        // made. at() throws on a call with fewer arguments, so a changed signature fails loudly
        // instead of reading past the end.
        std::vector<std::string> reported;
        for (const auto& call :
             host->world().getClass(host::java::DeltaDNA::kClassName).getCalls("triggerOptions"))
            reported.push_back(call.args.at(1));
        return reported;
    }
    // The key release goes in at the GL view, so it passes through the game's own dispatch and its
    // listeners decide who takes it.
    static void back() {
        engine::Director::getInstance()->getOpenGLView()->handleKeyReleased(
            engine::EventKeyboard::KeyCode::KEY_BACK);
    }
    // The widget is looked up by name again for each tap, and no time is run between taps.
    static void touchOn(CreditsPopUp* credits, const char* name, int times = 1) {
        for (int i = 0; i < times; ++i)
            tapNode(LayoutParts::find(credits->getLayout(), name));
    }
    // Counts the boxes logged since SetUp() cleared the log. An answered box stays in it, so
    // questions from earlier showings are included.
    static size_t boxes(const std::string& title) {
        size_t count = 0;
        for (const auto& box : engine::getMessageBoxLog())
            count += box.title == title ? 1 : 0;
        return count;
    }
};

TEST_F(SettingsAndCreditsTest, EachSliderReportsItsFirstChangeOfAShowingOnce) {
    SettingsPopUp* settings = openSettings();
    ASSERT_TRUE(settings && settings->isShown());
    for (int visit = 1; visit <= 2; ++visit) {
        // Two changes per showing separate setting the volume from reporting it. Effects go to 30
        // and then 70 percent, ending at 0.7; music goes to 20 and then 60, ending at 0.6. Both
        // changes must reach the volume, but only the first of each slider may reach analytics.
        for (int percent : {30, 70}) {
            settings->getSlider(false)->setPercent(percent);
            // The handler is called directly with the event type, so the test needs no drag.
            // getSlider(false) is the effects slider and getSlider(true) the music one.
            settings->changeSliderFx(nullptr, SliderEvent::ON_PERCENTAGE_CHANGED);
            settings->getSlider(true)->setPercent(percent - 10);
            settings->changeSliderMusic(nullptr, SliderEvent::ON_PERCENTAGE_CHANGED);
        }
        EXPECT_FLOAT_EQ(managers::DataManager::getInstance()->getEffectsVolume(), 0.7f);
        EXPECT_FLOAT_EQ(managers::DataManager::getInstance()->getMusicVolume(), 0.6f);
        settings->onClickClose(nullptr, TouchType::ENDED);
        EXPECT_FALSE(settings->isShown());
        // Only the first visit reopens the popup. The same object is shown again, so a "reported
        // already" mark that is not reset by show() would lose the second visit's two volume
        // entries.
        if (visit == 1) settings->show();
    }
    // Eight slider changes give four reports, two per showing, each pair between its own "show"
    // and "close". The first "show" comes from openSettings().
    EXPECT_EQ(options(), (std::vector<std::string>{"show", "FXVolumeChange", "MusicVolumeChange", "close",
                                                   "show", "FXVolumeChange", "MusicVolumeChange", "close"}));
}

// A settings button and the platform call it makes.
struct ServiceButton {
    // The widget's name in the settings layout, also used to label a failure.
    const char* button;
    std::string javaClass;
    // The Java method expected to be recorded exactly once for the tap.
    const char* method;
};

TEST_F(SettingsAndCreditsTest, TheButtonsWriteToSupportOpenMoreGamesAndReachTheGameServices) {
    // The player is signed in to the game services before the popup opens, so the achievements and
    // leaderboards buttons are expected to go straight to their show calls.
    host->world().find<host::java::NativeUtils>()->setSignedIn(true);
    managers::FBManager::getInstance()->setUserName("Robin");
    SettingsPopUp* settings = openSettings();
    ASSERT_TRUE(settings && settings->isShown());
    // The expected call depends on the configured id: with none the button should open the list of
    // leaderboards, otherwise the one named by the id.
    const std::string leaderboard = managers::GCManager::getInstance()->getLeaderboardId();
    const ServiceButton cases[] = {
        {"custSupport_btn", host::java::DeviceHelper::className(), "sendEmail"},
        {"moreGames_btn", "com/chartboost/CBoost", "OnShowMoreApps"},
        {"achievements_btn", host::java::NativeUtils::className(), "showAchievements"},
        {"leaderboards_btn", host::java::NativeUtils::className(),
         leaderboard.empty() ? "showLeaderboards" : "showLeaderboard"},
    };
    for (const ServiceButton& c : cases) {
        auto& cls = host->world().getClass(c.javaClass);
        // Clearing just before the tap makes the count exact, since opening the popup may already
        // have called the class and NativeUtils serves two of the cases.
        cls.clearCalls();
        tapNode(LayoutParts::find(settings->getLayout(), c.button));
        EXPECT_EQ(cls.countCalls(c.method), 1u) << c.button;
        EXPECT_TRUE(settings->isShown()) << c.button;
    }
    // The mail call can still be read after the loop because no later case uses DeviceHelper and
    // so none clears its calls. The arguments are the user id, then the name set at the start.
    const auto mail = host->world().getClass(host::java::DeviceHelper::className()).lastCall("sendEmail");
    ASSERT_TRUE(mail.has_value());
    EXPECT_EQ(mail->args,
              (std::vector<std::string>{managers::FBManager::getInstance()->getUserId(), "Robin"}));
}

TEST_F(SettingsAndCreditsTest, WhileALogInRunsEverySettingsControlIgnoresTouches) {
    SettingsPopUp* settings = openSettings();
    ASSERT_TRUE(settings && settings->isShown());
    // Without this precondition the social button would ask about logging out instead of starting
    // a log-in.
    ASSERT_FALSE(managers::FBManager::getInstance()->isLoggedIn());
    SettingsFBButton* social = settings->getSocialButton();
    ASSERT_TRUE(social->getButton()->isEnabled());
    social->onClick(nullptr, TouchType::ENDED);
    ASSERT_FALSE(game()->settingsEnabled) << "the log-in runs";
    EXPECT_FALSE(social->getButton()->isEnabled());
    EXPECT_TRUE(social->getRefreshIcon()->isVisible());
    EXPECT_FALSE(LayoutParts::find(settings->getLayout(), "closeXBtn")->isEnabled()) << "dimmed";
    EXPECT_FALSE(settings->getSlider(true)->isEnabled());

    const float volume = managers::DataManager::getInstance()->getEffectsVolume();
    // The new value is chosen on the far side of the current one, so a change that slipped through
    // would show. A volume of 0.7 gets 10 percent and a volume of 0.3 gets 90.
    settings->getSlider(false)->setPercent(volume > 0.5f ? 10 : 90);
    settings->changeSliderFx(nullptr, SliderEvent::ON_PERCENTAGE_CHANGED);
    // The handlers are called directly, past the disabled widgets, so these lines check the guards
    // inside the handlers and not just the dimmed look.
    settings->onClickClose(nullptr, TouchType::ENDED);
    social->onClick(nullptr, TouchType::ENDED);
    back();
    EXPECT_FLOAT_EQ(managers::DataManager::getInstance()->getEffectsVolume(), volume);
    EXPECT_TRUE(settings->isShown()) << "neither the close button nor the back key close it";
    EXPECT_EQ(host->endCount(), 0) << "the back key stops at the settings";

    // The log-in's time-out gives the controls back.
    dispatch(managers::FBManager::getInstance()->fbConnectionTimeOut);
    EXPECT_TRUE(game()->settingsEnabled);
    EXPECT_TRUE(social->getButton()->isEnabled());
    EXPECT_FALSE(social->getRefreshIcon()->isVisible());
    EXPECT_TRUE(LayoutParts::find(settings->getLayout(), "closeXBtn")->isEnabled());
    // The key press that was ignored during the log-in now closes the popup, so it was held back
    // by the flag and not by a lost listener.
    back();
    EXPECT_FALSE(settings->isShown());
}

TEST_F(SettingsAndCreditsTest,
       LoggedInTheSocialButtonAsksBeforeLoggingOutAndTheMapIsMadeAgainTenSecondsLater) {
    // The session must exist before the popup opens, because the labels are checked right after
    // opening, with no refresh in between.
    managers::FBManager::getInstance()->setLoggedIn(true);
    SettingsPopUp* settings = openSettings();
    ASSERT_TRUE(settings && settings->isShown());
    SettingsFBButton* social = settings->getSocialButton();
    EXPECT_TRUE(LayoutParts::find(settings->getLayout(), "logOut_label")->isVisible());
    EXPECT_FALSE(LayoutParts::find(settings->getLayout(), "connect_label")->isVisible());
    social->onClick(nullptr, TouchType::ENDED);
    LogInOutPopup* confirmation = social->getConfirmation();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_FALSE(confirmation->isLogIn());
    EXPECT_NE(confirmation->getParent(), nullptr) << "asked first";
    EXPECT_TRUE(game()->settingsEnabled) << "nothing runs before the answer";

    // Recording starts before the answer so that a refresh sent too early, straight from the Yes,
    // would be counted as well.
    record(game()->names.refreshMap);
    confirmation->onClickYes(nullptr, TouchType::ENDED);
    EXPECT_TRUE(social->isLoggingOut());
    EXPECT_FALSE(game()->settingsEnabled);
    EXPECT_FALSE(social->getButton()->isEnabled());
    // The same event gives the controls back during a log-in. Here it must leave them off, since
    // the log-out goes on until the map is made again.
    dispatch(managers::FBManager::getInstance()->fbConnectionTimeOut);
    EXPECT_FALSE(game()->settingsEnabled) << "a log-out is not undone by a time-out";
    // The two steps bracket the delay: nothing may be sent by 9.5 s, and exactly one refresh by
    // 10.5 s.
    seconds(9.5);
    EXPECT_EQ(recorded(game()->names.refreshMap), 0);
    seconds(1.0);
    EXPECT_EQ(recorded(game()->names.refreshMap), 1) << "10 s after the log-out began";
}

TEST_F(SettingsAndCreditsTest, TheFifteenthTapOnTheIdLineAsksAndOnlyAYesWipesTheData) {
    // The three stars on level 1 are the witness for the rest of the test: they must survive the
    // taps and the No.
    won(3);
    CreditsPopUp* credits = openCredits();
    ASSERT_TRUE(credits && credits->isShown());
    EXPECT_NE(
        LayoutParts::getText(LayoutParts::find(credits->getLayout(), "userID_description")).find("USER ID: "),
        std::string::npos);
    touchOn(credits, "userID_description", 14);
    EXPECT_FALSE(engine::isMessageBoxWaiting()) << "14 taps ask nothing";
    touchOn(credits, "userID_description");
    ASSERT_TRUE(engine::isMessageBoxWaiting()) << "the 15th asks";
    // The box must offer a choice, not just an acknowledgement, because a later answer of false
    // has to mean No.
    EXPECT_TRUE(engine::waitingMessageBox().confirm);
    touchOn(credits, "userID_description");
    EXPECT_EQ(boxes("Clear Data"), 1u) << "the 16th asks nothing more";
    EXPECT_EQ(me()->getStars(1), 3) << "nothing cleared before the answer";

    // answerMessageBox() is asserted, so the test stops if no box was waiting to take the answer.
    ASSERT_TRUE(engine::answerMessageBox(false));
    EXPECT_EQ(me()->getStars(1), 3) << "a no clears nothing";
    EXPECT_TRUE(engine::Director::getInstance()->getRunningScene()->isVisible());

    // Sixteen taps were made in the first showing. Hiding and showing must bring the count to 0,
    // so the next question again takes a full fifteen.
    credits->hidden();
    credits->show();
    EXPECT_EQ(credits->getTaps(), 0) << "the count starts again at each showing";
    touchOn(credits, "userID_description", 15);
    ASSERT_TRUE(engine::answerMessageBox(true));
    EXPECT_EQ(boxes("Clear Data"), 3u) << "two questions and the wipe's own box";
    EXPECT_FALSE(engine::Director::getInstance()->getRunningScene()->isVisible())
        << "the wiped game asks to be started again";
}

// The development aids by build: a life, every level and roadblock, the next language.
struct Aids {
    // Used only in failure messages; the production flag selects the behaviour.
    const char* name;
    bool production;
};

TEST_F(SettingsAndCreditsTest, TheLogoAndTitleAidsActOnlyOutsideProduction) {
    // Production first: the development aids open levels for good.
    for (const Aids& c : {Aids{"production", true}, Aids{"development", false}}) {
        // The bundle id decides whether the game takes itself for a production build. An empty
        // function drops the override, as the nullptr in TearDown() does.
        gameUtils::EnvironmentUtils::getInstance()->setBundleIdSource(
            c.production
                ? std::function<std::string()>([] { return gameUtils::EnvironmentUtils::PROD_BUNDLE_ID; })
                : std::function<std::string()>());
        // Both conditions must hold for an aid to act. In a build without the aids, the
        // development round also expects every tap to do nothing.
        const bool aids = !c.production && gameUtils::EnvironmentUtils::kDevelopmentAidsBuilt;
        // The life, the roadblock and the stored language are set before each round, so the
        // expectations below measure what the taps did.
        me()->consumeLife(false);
        me()->setRoadblock(0, false, false);
        engine::UserDefault::getInstance()->setStringForKey("lang", "");
        CreditsPopUp* credits = openCredits();
        ASSERT_TRUE(credits && credits->isShown()) << c.name;

        const int lives = me()->getLives();
        touchOn(credits, "pellbrookLogo");
        EXPECT_EQ(me()->getLives(), lives + (aids ? 1 : 0)) << c.name;
        EXPECT_EQ(credits->isShown(), !aids) << c.name << ": the aid closes the popup";
        // The life aid closes the popup, so it is shown again before the next widget is tapped.
        if (!credits->isShown()) credits->show();

        touchOn(credits, "credits_title");
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("lang"), aids ? "en" : "") << c.name;

        touchOn(credits, "QuorvaneLogo");
        // The expected number comes from the loaded content, so adding a roadblock there does not
        // break the test.
        const int roadblocks = static_cast<int>(GameXMLReader::getInstance()->getRoadblocks().size());
        EXPECT_EQ(me()->getRoadblock(), aids ? roadblocks : 0) << c.name;
        EXPECT_EQ(me()->getStars(1) > 0, aids) << c.name << ": every level open";
        // Leaves the popup closed for the next round, where openCredits() clicks it open again on
        // the same map.
        if (credits->isShown()) credits->hidden();
    }
}

TEST_F(SettingsAndCreditsTest, ShownAgainAndAgainEachPopupClosesOnOneBackPressThatGoesNoFurther) {
    ASSERT_TRUE(openMap());
    seconds(0.5);
    MapScene* map = scene();
    // Opening the three popups once makes them exist, so the getters below have something to
    // return; they are then hidden to give the loop a known start.
    map->ClickOpenSettings();
    map->ClickOpenBoosters();
    map->ClickOpenCredits();
    for (MapPopup* popup :
         {static_cast<MapPopup*>(map->getSettingsPopUp()), static_cast<MapPopup*>(map->getBoostersPopup()),
          static_cast<MapPopup*>(map->getCreditsPopUp())}) {
        ASSERT_NE(popup, nullptr);
        popup->hidden();
    }
    int heard = 0;
    gameUtils::CustomListeners behind;
    // This listener stands for whatever lies behind the popups, at priority 2. It should hear a
    // back press only when no popup stops the event.
    behind.add(
        game()->names.backButton, [&heard](engine::EventCustom*) { ++heard; }, 2);
    map->ClickOpenSettings();
    for (int round = 0; round < 3; ++round) {
        for (MapPopup* popup : {static_cast<MapPopup*>(map->getSettingsPopUp()),
                                static_cast<MapPopup*>(map->getBoostersPopup()),
                                static_cast<MapPopup*>(map->getCreditsPopUp())}) {
            // hidden() runs on a popup that is mostly closed already, so repeated hiding must do
            // no harm. A listener added twice by show(), or left behind by hidden(), would upset
            // the single press expected below.
            popup->hidden();
            // show() is called through the concrete type, so the pointer is compared with each
            // getter to find which popup this is.
            if (popup == map->getSettingsPopUp()) map->getSettingsPopUp()->show();
            if (popup == map->getBoostersPopup()) map->getBoostersPopup()->show();
            if (popup == map->getCreditsPopUp()) map->getCreditsPopUp()->show();
            ASSERT_TRUE(popup->isShown());
            back();
            EXPECT_FALSE(popup->isShown()) << round;
        }
    }
    EXPECT_EQ(heard, 0) << "no press went past a popup";
    EXPECT_EQ(host->endCount(), 0);
    // With every popup closed the press must arrive. This proves that the zero above did not come
    // from a listener that could never hear anything.
    back();
    EXPECT_EQ(heard, 1);
}

// One step of the cycle that the credits title makes: the code stored now and the code expected
// after it.
struct Language {
    const char* stored;
    const char* next;
};

// nextLanguage() is static and stores nothing, so the steps are checked without opening a map. For
// example "en" leads to "es" and "it" to "pt".
TEST_F(SettingsAndCreditsTest, TheTitleCyclesTheLanguagesAndSaysSo) {
    for (const Language& c : {Language{"", "en"}, Language{"en", "es"}, Language{"it", "pt"},
                              Language{"pt", ""}, Language{"xx", ""}, Language{"ja", ""}})
        EXPECT_EQ(CreditsPopUp::nextLanguage(c.stored), c.next) << c.stored;
    // Each store is expected to raise one box, with a different message for a reset and for a new
    // language. The size of 2 relies on the log cleared in SetUp().
    LocalizedString::setStoredLang("");
    LocalizedString::setStoredLang("fr");
    const auto shown = engine::getMessageBoxLog();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, "Language reset\nYou should restart the game");
    EXPECT_EQ(shown[1].message, "New language set: fr\nYou should restart the game");
    EXPECT_EQ(shown[1].title, "New language");
    // The language lives in the user defaults and this class's TearDown() does not touch it, so
    // the test puts it back itself.
    engine::UserDefault::getInstance()->setStringForKey("lang", "");
}

}  // namespace
