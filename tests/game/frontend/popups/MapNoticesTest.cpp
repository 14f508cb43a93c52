// The map's notices: the level intro by its id, its next button, the news page and the hosts its web
// view takes, the friends at a level, the video prize's look and the download notice's continue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WebView.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/content/ResourcePaths.h"
#include "game/frontend/map/MapFixture.h"
#include "game/frontend/popups/DownloadPopup.h"
#include "game/frontend/popups/LevelIntroPopup.h"
#include "game/frontend/popups/VideoRewardPopup.h"
#include "game/frontend/popups/WhatsNewPopup.h"
#include "game/frontend/popups/WhosFriendPopup.h"
#include "game/services/DownloadManager.h"
#include "game/services/facebook/PhotoLoader.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/LocalizedString.h"
#include "support/BundledAssets.h"

namespace {

using moxiban::testing::MapFixture;

// An empty key stands for an empty label, so it is not looked up.
std::string text(const std::string& key) {
    return key.empty() ? std::string() : LocalizedString::getString(key);
}

// Popups are tested in two ways here: alone on their layout through make, or on a running map
// through onMap and the events the map listens to.
class MapNoticesTest : public MapFixture {
protected:
    // A popup of the map's kind on its bundled layout, owned by the test.
    template <typename Popup>
    engine::RefPtr<Popup> make() {
        // The layout is the bundled one, so the names and tags looked up later are those of the
        // real file. The top bar is null, and the popup is in no scene, so the returned pointer is
        // what keeps it alive.
        engine::Node* layout = engine::ui::LayoutReader::createNodeWithSceneFile(Popup::kLayout);
        return engine::RefPtr<Popup>(Popup::createWithUI(layout, nullptr));
    }
    static std::string label(engine::Node* root, const std::string& name) {
        engine::ui::Widget* found = LayoutParts::find(root, name);
        return found ? LayoutParts::getText(found) : "<none>";
    }
    static bool visible(engine::Node* root, const std::string& name) {
        engine::ui::Widget* found = LayoutParts::find(root, name);
        // This reads the widget's own flag and not its parents'. A name that is not in the layout
        // counts as not visible.
        return found && found->isVisible();
    }
    // Opens the map and waits for its input.
    void onMap() {
        // ASSERT_ macros return from the function they stand in, so this one has to be void. A
        // failure here is recorded and ends onMap, but the calling test goes on.
        ASSERT_NE(openMap(), nullptr);
        seconds(0.5);
        ASSERT_TRUE(game()->inputEnabled);
    }
};

// Intro id -> the title shown, the name and lines, the one icon group shown and its one icon.
struct IntroCase {
    const char* id;
    // Tag of the title that must be visible; the other one must be hidden.
    int title;
    std::vector<std::string> keys;  // name, then the three lines ("" for an empty one)
    // Tag of the icon group that must be visible, out of the four.
    int group;
    // Name of the icon inside that group. It need not carry the number of the id: obstacle_7 shows
    // obstacle_5, and booster_5003 shows booster_4.
    const char* icon;
    // Whether the popup must count the intro as one for a booster, which decides if the next
    // button marks the level's intro as seen.
    bool booster;
};

TEST_F(MapNoticesTest, AnIntroShowsTheTitleTextsAndTheOneIconOfItsKindAndNumber) {
    // The order is useful: obstacle_5 has no texts and comes right after obstacle_7, so lines left
    // over from the intro before would be noticed.
    const IntroCase cases[] = {
        {"obstacle_7",
         LevelIntroPopup::TAG_TITLE_NEW,
         {"OBSTACLE_BASKET_NAME", "OBSTACLE_BASKET_LINE1", "OBSTACLE_BASKET_LINE2", "OBSTACLE_BASKET_LINE3"},
         LevelIntroPopup::TAG_OBSTACLE_ICONS,
         "obstacle_5",
         false},
        {"obstacle_5",
         LevelIntroPopup::TAG_TITLE_NEW,
         {"", "", "", ""},
         LevelIntroPopup::TAG_OBSTACLE_ICONS,
         "obstacle_5",
         false},
        {"booster_5003",
         LevelIntroPopup::TAG_TITLE_BOOSTER,
         {"POWERPLAY_NAME", "POWERPLAY_LINE1", "POWERPLAY_LINE2", "POWERPLAY_LINE3"},
         LevelIntroPopup::TAG_POWER_PLAY_ICONS,
         "booster_4",
         true},
        {"booster_5001",
         LevelIntroPopup::TAG_TITLE_BOOSTER,
         {"MOOD_RESET_NAME", "MOOD_RESET_LINE1", "MOOD_RESET_LINE2", "MOOD_RESET_LINE3"},
         LevelIntroPopup::TAG_BOOSTER_ICONS,
         "booster_2",
         true},
        {"gameMode_1",
         LevelIntroPopup::TAG_TITLE_NEW,
         {"MILKSHAKE_NAME", "MILKSHAKE_LINE1", "MILKSHAKE_LINE2", "MILKSHAKE_LINE3"},
         LevelIntroPopup::TAG_MODE_ICONS,
         "gameMode_1",
         false},
    };
    // Same order as the keys of a case: the name first, then the three lines. The index pairs the
    // two lists.
    const std::vector<const char*> lines = {"newItem_title", "newItem1_description", "newItem2_description",
                                            "newItem3_description_0"};
    const int groups[] = {LevelIntroPopup::TAG_OBSTACLE_ICONS, LevelIntroPopup::TAG_BOOSTER_ICONS,
                          LevelIntroPopup::TAG_POWER_PLAY_ICONS, LevelIntroPopup::TAG_MODE_ICONS};
    // One popup goes through all the cases, so each must also undo what the one before it made
    // visible.
    auto popup = make<LevelIntroPopup>();
    ASSERT_TRUE(popup);
    engine::Node* layout = popup->getLayout();
    engine::Node* titles = LayoutParts::child(layout, LevelIntroPopup::TAG_TITLES);
    for (const IntroCase& c : cases) {
        SCOPED_TRACE(c.id);
        popup->showTitle(c.id);
        popup->showIcon(c.id);
        popup->showText(c.id);
        for (int title : {LevelIntroPopup::TAG_TITLE_NEW, LevelIntroPopup::TAG_TITLE_BOOSTER})
            EXPECT_EQ(LayoutParts::child(titles, title)->isVisible(), title == c.title) << title;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(label(layout, lines[i]), text(c.keys[i])) << lines[i];
        for (int group : groups)
            EXPECT_EQ(LayoutParts::child(layout, group)->isVisible(), group == c.group) << group;
        engine::Node* shown = LayoutParts::child(layout, c.group);
        // Every child of the group is checked, so a second icon left visible fails as well as a
        // missing one.
        for (engine::Node* icon : engine::ui::LayoutReader::getGUIComponent(shown)->getChildren())
            EXPECT_EQ(icon->isVisible(), icon->getName() == c.icon) << icon->getName();
        EXPECT_EQ(popup->isBoosterIntro(), c.booster);
    }
}

TEST_F(MapNoticesTest, NextMarksAnObstacleIntroSeenLoadsTheLevelAndOpensThePreGameScreen) {
    int made = 0;
    // An empty scene stands in for the pre-game screen, and the counter shows that it was made
    // once. The lambda holds a reference to made, a local of this test.
    SceneFactory::setPreGameSceneMaker([&made] {
        ++made;
        return engine::Scene::create();
    });
    // Three levels won make level 4 the frontier, and its intro is the first obstacle's.
    won(3);
    onMap();
    int level = 4;  // obstacle_1
    dispatch(game()->names.levelIntro, &level);
    ASSERT_TRUE(scene()->getLevelIntroPopup()->isShown());
    EXPECT_EQ(label(scene()->getLevelIntroPopup()->getLayout(), "newItem_title"),
              text("OBSTACLE_FOODBOX_NAME"));
    // -1 means that the intro has not been seen. It is checked before the tap, so that the change
    // after it comes from the next button.
    ASSERT_EQ(me()->getLevelIntro(4), -1);
    LevelIntroPopup* popup = scene()->getLevelIntroPopup();
    ASSERT_TRUE(tap("nextBtn"));
    EXPECT_EQ(made, 1);
    EXPECT_NE(me()->getLevelIntro(4), -1) << "seen";
    EXPECT_EQ(LevelXMLReader::getInstance()->level, 4);
    // Read before the next frame, because the popup belongs to the map that this frame replaces.
    EXPECT_FALSE(popup->isShown());
    // The director changes scenes at a frame and not at the call. Once the map is no longer
    // running, scene gives null.
    frames(1);
    EXPECT_EQ(scene(), nullptr) << "the pre-game screen replaced the map";
}

TEST_F(MapNoticesTest, NextAfterABoosterIntroLeavesTheLevelIntroUnmarked) {
    SceneFactory::setPreGameSceneMaker([] { return engine::Scene::create(); });
    won(3);
    onMap();
    // The level's own intro is an obstacle's and would be marked, so the switch to a booster below
    // is what makes the difference.
    int level = 4;
    dispatch(game()->names.levelIntro, &level);
    LevelIntroPopup* popup = scene()->getLevelIntroPopup();
    ASSERT_TRUE(popup->isShown());
    // The same popup now tells of power play.
    popup->showTitle("booster_5003");
    popup->showIcon("booster_5003");
    popup->showText("booster_5003");
    ASSERT_TRUE(tap("nextBtn"));
    // The mark stays at -1 so that the level's own intro is still to come, while level 4 is loaded
    // just the same.
    EXPECT_EQ(me()->getLevelIntro(4), -1);
    EXPECT_EQ(LevelXMLReader::getInstance()->level, 4);
}

// The news page's address and the hosts the web view takes.
TEST_F(MapNoticesTest, TheNewsPageIsHttpsOnTheConfiguredHostWithItsPartsEncoded) {
    // The game id and the language are encoded as single parts: "a b/c" becomes a%20b%2Fc, and
    // "&x=1" becomes %26x%3D1. Neither can add a path step or a parameter of its own.
    EXPECT_EQ(WhatsNewPopup::pageURL("static.example", "moxiban-dev", 7, "en"),
              "https://static.example/r/moxiban-dev/whatsnew/whatsnew.html?v=7&l=en");
    EXPECT_EQ(WhatsNewPopup::pageURL("static.example", "a b/c", 12, "pt&x=1"),
              "https://static.example/r/a%20b%2Fc/whatsnew/whatsnew.html?v=12&l=pt%26x%3D1");

    struct Load {
        const char* url;
        bool allowed;
    };
    // The scheme must be https, the host must match whole but in any case of letters, and the port
    // may be missing or 443. A longer host that merely begins with the name fails. So does the
    // name before an "@", where it is user information, or in the query, where it is no host at
    // all.
    const Load loads[] = {
        {"https://static.example/r/g/whatsnew/whatsnew.html?v=1&l=en", true},
        {"https://STATIC.example/other/page.html", true},
        {"https://static.example:443/r/", true},
        {"http://static.example/r/g/whatsnew/whatsnew.html", false},
        {"https://static.example:8443/r/", false},
        {"https://static.example.evil.test/r/", false},
        {"https://static.example@evil.test/r/", false},
        {"https://evil.test/?h=static.example", false},
        {"file:///data/data/game/database", false},
        {"javascript:alert(1)", false},
        {"not a url", false},
    };
    for (const Load& load : loads)
        EXPECT_EQ(WhatsNewPopup::isAllowed("static.example", load.url), load.allowed) << load.url;
    EXPECT_FALSE(WhatsNewPopup::isAllowed("", "https://static.example/")) << "no host set: nothing";
}

TEST_F(MapNoticesTest, TheNewsShowsThePageOfTheNewsIdAndNoPageForIdZero) {
    const std::string host = gameUtils::EnvironmentUtils::getInstance()->getStaticContentHost();
    // With an empty host no page would be allowed, and the checks below would have nothing to
    // load.
    ASSERT_FALSE(host.empty());
    onMap();
    scene()->makeWhatsNewPopup();
    WhatsNewPopup* news = scene()->getWhatsNewPopup();
    ASSERT_NE(news, nullptr);

    // A new player has news id 0. The web view is made even so, but it stays hidden, loads nothing
    // and leaves the place to the text.
    ASSERT_EQ(me()->getWhatsNewID(), 0);
    news->show();
    ASSERT_NE(news->getWebView(), nullptr);
    EXPECT_FALSE(news->getWebView()->isVisible());
    EXPECT_TRUE(news->getWebView()->getLoadedURLs().empty());
    EXPECT_EQ(label(news->getLayout(), "noNews_title"), text("WHATS_NEW_NO_NEWS"));
    EXPECT_TRUE(visible(news->getLayout(), "noNews_title"));
    EXPECT_FALSE(visible(news->getLayout(), "closeXBtn"));
    // The play button is the way out here, as the close button is hidden when there is no news.
    ASSERT_TRUE(tap("playBtn"));
    EXPECT_FALSE(news->isShown());
    EXPECT_EQ(news->getWebView(), nullptr) << "the page goes with the popup";

    // The popup is shown again after its web view was dropped, so this pointer has to be fetched
    // anew.
    me()->setWhatsNewID(3, false);
    news->show();
    engine::ui::WebView* page = news->getWebView();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    // The address is put together from the environment and the system language, so the test holds
    // for any configuration; the news id 3 appears as v=3.
    EXPECT_EQ(page->getURL(), "https://" + host + "/r/" +
                                  gameUtils::EnvironmentUtils::getInstance()->getPlayerIOGameId() +
                                  "/whatsnew/whatsnew.html?v=3&l=" + LocalizedString::getSystemLang());
    EXPECT_EQ(page->getContentSize().width, WhatsNewPopup::kPageWidth);
    EXPECT_EQ(page->getContentSize().height, WhatsNewPopup::kPageHeight);
    // A link of the page to anywhere else does not load.
    page->loadURL("https://elsewhere.test/");
    page->loadURL("http://" + host + "/r/");
    // The one load is the news page itself. The first link is refused for its host, the second for
    // its plain http although the host is right.
    EXPECT_EQ(page->getLoadedURLs().size(), 1u);
    EXPECT_EQ(page->getRefusedURLs().size(), 2u);
}

TEST_F(MapNoticesTest, TheBackKeyClosesTheNewsAtEveryShowingAndGoesNoFurther) {
    onMap();
    scene()->makeWhatsNewPopup();
    WhatsNewPopup* news = scene()->getWhatsNewPopup();
    // Heard after every listener of the scene graph, unless one stopped the key.
    record(game()->names.backButton);
    // Repeated because a listener lost at the first close, or added twice at a later show, would
    // not be noticed with one showing.
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE(showing);
        news->show();
        // Cleared after the show, so that any sound of opening does not count as the key's click.
        engine::AudioEngine::clearLog();
        // The key goes in through the view, as the device's would, and not as the game's own
        // event. The recorder can then tell whether anything was passed on.
        engine::Director::getInstance()->getOpenGLView()->handleKeyReleased(
            engine::EventKeyboard::KeyCode::KEY_BACK);
        EXPECT_FALSE(news->isShown());
        EXPECT_EQ(played(ResourcePaths[res::BTN_CLICK]), 1);
        EXPECT_EQ(recorded(game()->names.backButton), 0) << "stopped at the popup";
        EXPECT_EQ(host->endCount(), 0);
    }
}

TEST_F(MapNoticesTest, TheSettingsEventsEnableAndDisableTheNewsCloseButton) {
    onMap();
    scene()->makeWhatsNewPopup();
    WhatsNewPopup* news = scene()->getWhatsNewPopup();
    news->show();
    engine::ui::Widget* close = LayoutParts::find(news->getLayout(), "closeXBtn");
    // The two events come as a pair: the first turns the button off, the second has to undo it
    // fully, in its look as well as in its use.
    dispatch(game()->names.deactivateExitSettingMap);
    EXPECT_FALSE(close->isEnabled());
    EXPECT_FALSE(close->isBright());
    dispatch(game()->names.activateExitSettingMap);
    EXPECT_TRUE(close->isEnabled());
    EXPECT_TRUE(close->isBright());
}

// Friends whose frontier is `level`: stars on every level before it.
std::unique_ptr<UserData> friendAt(const std::string& id, const std::string& name, int level) {
    // Level 5 gives stars on levels 1 to 4, and level 1 gives none. The caller gets the friend as
    // a unique_ptr and hands it on to the data manager.
    auto user = std::make_unique<UserData>(id, false, true);
    user->setName(name);
    for (int won = 1; won < level; ++won)
        user->setStars(won, 2, false, false);
    return user;
}

TEST_F(MapNoticesTest, ThirteenFriendsAtOneLevelFillTheTwelveCellsWithShortNames) {
    // The friends and the cached picture are set up before the map opens, so that both are there
    // when the popup fills its cells.
    auto* data = managers::DataManager::getInstance();
    for (int i = 1; i <= 13; ++i)
        data->addFriend(friendAt("f" + std::to_string(i),
                                 i == 1 ? "Alexandrina Smith" : "Friend " + std::to_string(i), 5));
    // A friend at another level, who must not take a cell now and is the one expected in the
    // second showing.
    data->addFriend(friendAt("g1", "Elsewhere", 3));
    // The first friend's picture is in the cache (a picture without a size descriptor is 100 x 100).
    const std::filesystem::path cached = vavir::facebook::PhotoLoader::photoPath("f1");
    // The folder may not exist yet in a new test environment, and the stream would not create it.
    std::filesystem::create_directories(cached.parent_path());
    std::ofstream(cached) << "png";
    onMap();
    int level = 5;
    // The event carries a pointer to the level; the same variable is changed and sent again
    // further down.
    dispatch(game()->names.activateMoreFriendsMap, &level);
    WhosFriendPopup* who = scene()->getWhosFriendPopup();
    ASSERT_NE(who, nullptr);
    ASSERT_TRUE(who->isShown());
    EXPECT_EQ(label(who->getLayout(), "whosPlaying_title"), text("WHOS_PLAYING_TITLE") + " 5");
    // Thirteen friends are at the level but there are twelve cells, so the last is left out.
    EXPECT_EQ(who->getFilledCells(), 12);
    for (int i = 0; i < WhosFriendPopup::kCells; ++i) {
        ASSERT_NE(who->getCell(i), nullptr) << i;
        EXPECT_TRUE(who->getCell(i)->isVisible()) << i;
    }
    // Long names are cut to seven letters and three dots. "Friend 2", with eight characters, is
    // still shown whole.
    EXPECT_EQ(label(who->getCell(0), "userName_title"), "Alexand...");
    EXPECT_EQ(label(who->getCell(1), "userName_title"), "Friend 2");
    // Gives the picture added to a cell's frame, or null when the cell has none. It looks afresh
    // at each call, so it is usable after the cells are filled again.
    const auto picture = [who](int cell) {
        return LayoutParts::find(who->getCell(cell), "userFrame_2")
            ->getChildByTag(WhosFriendPopup::kPictureTag);
    };
    ASSERT_NE(picture(0), nullptr);
    // With the anchor at zero this is the lower left corner. The 65 points of the picture then
    // leave 23 on the left and 22 on the right of the 110-point frame.
    EXPECT_EQ(picture(0)->getPosition(), engine::Vec2(23.0f, 23.0f));
    EXPECT_EQ(picture(0)->getAnchorPoint(), engine::Vec2::ZERO);
    EXPECT_FLOAT_EQ(picture(0)->getScaleX(), (110.0f - 45.0f) / 100.0f) << "the 110-point frame less 45";
    EXPECT_EQ(picture(1), nullptr) << "no picture loaded";
    ASSERT_TRUE(tap("closeXBtn"));
    EXPECT_FALSE(who->isShown());
    EXPECT_TRUE(game()->inputEnabled);

    // Shown again for another level: only its friend's cell.
    level = 3;
    // Sent without reopening the map, so the same cells are used again and must lose what they
    // showed before.
    dispatch(game()->names.activateMoreFriendsMap, &level);
    EXPECT_EQ(who->getFilledCells(), 1);
    EXPECT_EQ(label(who->getCell(0), "userName_title"), "Elsewhere");
    EXPECT_EQ(picture(0), nullptr) << "the picture of the friend shown before is gone";
    for (int i = 1; i < WhosFriendPopup::kCells; ++i)
        EXPECT_FALSE(who->getCell(i)->isVisible()) << i;
}

TEST_F(MapNoticesTest, TheVideoPrizeShowsItsOneIconAndName) {
    struct Prize {
        int id;
        const char* icon;  // null: none
        const char* key;
    };
    // The row order matters for the last prize: 5003 has no look of its own, so its expected name
    // is the one left by 5002 just before it.
    const Prize prizes[] = {
        {1000, "cinamonRoll", "SELECT_POWERUP_CINNAMON"},
        {1001, "IceCream", "SELECT_POWERUP_RAINBOW"},
        {1002, "coffeMaker", "SELECT_POWERUP_COFFEE"},
        {5000, "doubleCash", "DOUBLE_CASH_NAME"},
        {5001, "moodReset", "MOOD_RESET_NAME"},
        {5002, "specialMix", "SPECIAL_MIX_NAME"},
        {5003, nullptr, "SPECIAL_MIX_NAME"},
    };
    // All the icons of the layout that a prize can show. Each is checked for each prize, so a
    // leftover from the prize before is noticed.
    const char* icons[] = {"moodReset", "specialMix", "doubleCash", "cinamonRoll", "IceCream", "coffeMaker"};
    auto popup = make<VideoRewardPopup>();
    ASSERT_TRUE(popup);
    for (const Prize& p : prizes) {
        SCOPED_TRACE(p.id);
        booster prize;
        prize.id = p.id;
        popup->show(prize);
        // The null test comes first, because a std::string must not be made from a null pointer.
        // For 5003 it makes every icon expected hidden.
        for (const char* icon : icons)
            EXPECT_EQ(visible(popup->getLayout(), icon), p.icon && std::string(p.icon) == icon) << icon;
        // An id without a look leaves the name of the one before.
        EXPECT_EQ(label(popup->getLayout(), "BoosterNames_label"), text(p.key) + "!");
        EXPECT_EQ(label(popup->getLayout(), "YouEarnedA_txt"), text("VIDEO_REWARD_TITLE"));
        EXPECT_FALSE(visible(popup->getLayout(), "closeXBtn"));
        // Hidden between prizes, so that each one goes through a full show on the same popup.
        popup->hidden();
    }
}

// Writes a copy of the bundled file with texts replaced into the installed-content folder.
void installChanged(const std::string& name,
                    const std::vector<std::pair<std::string, std::string>>& changes) {
    std::ifstream in(moxiban::testing::BundledAssets::folder() + name);
    std::stringstream whole;
    whole << in.rdbuf();
    std::string content = whole.str();
    // Changes are applied one after another, each to the first place where its text is found. A
    // text that is missing ends the function before anything is written, so a test notices when
    // the bundled file has changed.
    for (const auto& [from, to] : changes) {
        const size_t at = content.find(from);
        ASSERT_NE(at, std::string::npos) << name << ": " << from;
        content.replace(at, from.size(), to);
    }
    // The copy keeps its relative name under the installed-content folder, so "maps/map.xml" needs
    // its subfolder made first.
    const std::filesystem::path path = CommonUtils::getFinalDir("") + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

TEST_F(MapNoticesTest, ContinueAfterADownloadRebuildsTheMapFromTheNewContent) {
    // The data was loaded from the bundled files before the copies are written, which is why the
    // old count still holds here.
    ASSERT_EQ(managers::DataManager::getInstance()->getLevelCount(), 12);
    installChanged("game.xml",
                   {{"totalLevels=\"12\"", "totalLevels=\"11\""}, {"roadblocks=\"10\"", "roadblocks=\"8\""}});
    // Level 1 moves from x 320 to 300, the 20 points looked for on the rebuilt map.
    installChanged("maps/map.xml", {{"id=\"1\" x=\"320\"", "id=\"1\" x=\"300\""}});
    // File paths found earlier are remembered, so without this the bundled copies could be read
    // again in place of the new ones.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    auto* downloads = managers::DownloadManager::getInstance();
    // Set before the map opens, since the map shows the notice on its own when it finds the flag.
    downloads->setNewContentReady(true);

    ASSERT_NE(openMap(), nullptr);
    // Taken from the map still built on the old content, for comparison with the rebuilt one.
    const float before = map()->getLevels()[0].position.x;
    DownloadPopup* notice = scene()->getDownloadPopup();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isShown());
    EXPECT_FALSE(notice->isStorage());
    EXPECT_EQ(label(notice->getLayout(), "download1_title"), text("DOWNLOAD_TITLE_1"));
    EXPECT_FALSE(visible(notice->getLayout(), "storageContent_holder"));
    // Twice the time after which other cases expect the input to be on, so the wait is the
    // notice's doing.
    seconds(1.0);
    EXPECT_FALSE(game()->inputEnabled) << "the map waits for the notice";

    record(game()->names.refreshMap);
    // The top bar's news button has the same name.
    tapNode(LayoutParts::find(notice->getLayout(), "greenBtn"));
    EXPECT_EQ(recorded(game()->names.refreshMap), 1);
    EXPECT_FALSE(downloads->isNewContentReady());
    // The button goes off at the first tap, so a second tap cannot start another rebuild while
    // this one runs.
    EXPECT_FALSE(LayoutParts::find(notice->getLayout(), "greenBtn")->isEnabled()) << "one continue";
    // The data is already the new one right after the tap, while the map itself follows later.
    EXPECT_EQ(managers::DataManager::getInstance()->getLevelCount(), 11);
    EXPECT_EQ(managers::DataManager::getInstance()->getRoadblocks(), std::vector<int>{8});

    // Time for the old map to go and the new one to open and take input.
    seconds(2.5);
    // Fetched again, because the old scene and its notice are not to be used after the rebuild.
    MapScene* rebuilt = scene();
    ASSERT_NE(rebuilt, nullptr);
    // The ready flag was cleared by the tap; had it stayed set, the new map would show the notice
    // again.
    EXPECT_EQ(rebuilt->getDownloadPopup(), nullptr) << "no notice on the new map";
    EXPECT_EQ(map()->getLevels().size(), 11u);
    // The expected shift is 320 less 300, which shows that the new map file was read along with
    // game.xml.
    EXPECT_EQ(map()->getLevels()[0].position.x, before - 20.0f);
    EXPECT_TRUE(game()->inputEnabled);
}

TEST_F(MapNoticesTest, ContinueOnTheStorageNoticeClearsItAndReloadsNothing) {
    auto* downloads = managers::DownloadManager::getInstance();
    // This flag picks the storage form of the same popup, in which the download texts are hidden.
    downloads->setNotEnoughSpace(true);
    ASSERT_NE(openMap(), nullptr);
    DownloadPopup* notice = scene()->getDownloadPopup();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isStorage());
    EXPECT_EQ(label(notice->getLayout(), "storage6_description"), text("STORAGE_DESC_6"));
    EXPECT_FALSE(visible(notice->getLayout(), "downloadContent_holder"));
    record(game()->names.refreshMap);
    // The top bar's news button has the same name.
    tapNode(LayoutParts::find(notice->getLayout(), "greenBtn"));
    EXPECT_FALSE(downloads->isNotEnoughSpace());
    // The map is told to refresh here too, so the event alone does not mean new content.
    EXPECT_EQ(recorded(game()->names.refreshMap), 1);
    // The level count is unchanged at 12, as nothing was installed and the data was left as it
    // was.
    EXPECT_EQ(managers::DataManager::getInstance()->getLevelCount(), 12);
}

}  // namespace
