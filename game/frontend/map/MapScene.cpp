/*
 * Runs the world map screen: it builds the top bar, the map and the popups, moves them on each
 * frame and turns taps and game events into popups or a change of scene. A typical tap goes
 * through openLater, which switches the game-wide inputEnabled off and puts the opening on clock_;
 * the matching Click method then shows the popup, or gives the input back when there is none.
 * Events come in through one handler, onEvent, which chooses by name. Steps queued with later()
 * move only while update runs, and the destructor drops listeners and queued steps before the
 * objects they use.
 */
#include "game/frontend/map/MapScene.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/LevelXMLReader.h"
#include "game/content/ResourcePaths.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameExit.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/events/FrontEndEventNames.h"
#include "game/frontend/map/VideoPrize.h"
#include "game/frontend/stories/Stories.h"
#include "game/services/DownloadManager.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/OverlayScreen.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

managers::DataManager* data() {
    return managers::DataManager::getInstance();
}

// The event carries an untyped pointer, so the cast is unchecked: the sender must have passed a
// std::string. It may be null, and the caller tests for that.
const std::string* textOf(engine::EventCustom* event) {
    return static_cast<const std::string*>(event->getUserData());
}

// As textOf, but the sender must have passed the address of an int. Callers read the number during
// the dispatch and keep no pointer to it.
const int* levelOf(engine::EventCustom* event) {
    return static_cast<const int*>(event->getUserData());
}

// Gives every story class the same function signature, so that the table below can hold them as
// plain pointers. The caller takes over the new object's first reference.
template <typename Story>
StoryBoard* makeStory(engine::Node* parent) {
    return new Story(parent);
}

// The stories a new level brings, by the game settings' id: the number kept as seen and the story.
struct UnlockStory {
    const char* id;
    // The key for getStory and setStory on the player's record. It follows the id and not the
    // class: "story_4" is kept as 4 although it plays Story5.
    int number;
    StoryBoard* (*make)(engine::Node* parent);
};
constexpr UnlockStory kUnlockStories[] = {
    {"story_2", 2, &makeStory<Story2>},
    {"story_3", 3, &makeStory<Story3>},
    {"story_4", 4, &makeStory<Story5>},
    {"story_5", 5, &makeStory<Story6>},
};

}  // namespace

engine::Scene* MapScene::createScene() {
    return engine::Scene::createWithLayer<MapScene>();
}

MapScene* MapScene::create() {
    return engine::createAndInit<MapScene>();
}

// The order matters. Listeners and queued steps hold a bare `this`, so they go first; otherwise
// one could fire while the popups it uses are being released. The children are removed last, after
// the members have let go of them.
MapScene::~MapScene() {
    unscheduleUpdate();
    listeners_.clear();
    clock_.getActionManager()->removeAllActions();
    story_.reset();
    settings_.reset();
    inbox_.reset();
    lives_.reset();
    boosters_.reset();
    credits_.reset();
    ask_.reset();
    roadblock_.reset();
    whosPlaying_.reset();
    levelIntro_.reset();
    download_.reset();
    whatsNew_.reset();
    videoReward_.reset();
    downloadAnimation_.reset();
    map_.reset();
    infoPanel_.reset();
    if (connection_) connection_->dispose();
    // The armature hangs in the top bar's panel, not directly under the scene, so it is stopped
    // and taken out of that panel here.
    if (boosterArmature_) {
        boosterArmature_->getAnimation()->stop();
        boosterArmature_->removeFromParent();
    }
    removeAllChildren();
}

bool MapScene::init() {
    if (!Layer::init()) return false;
    // A copy, so makers installed while this scene lives take effect only with the next one.
    makers_ = MapPopupMakers::installed();
    auto* resolution = gameUtils::ResolutionUtils::getInstance();
    resolution->fixPosition(this);

    topBar_ = engine::ui::LayoutReader::createNodeWithSceneFile(kTopBar);
    // An empty node stands in for a missing bar. The rest of init can then use topBar_ without a
    // null test, and lookups in it simply find no part.
    if (!topBar_) {
        engine::log("MapScene: no top bar '%s'", kTopBar);
        topBar_ = engine::Node::create();
    }
    addChild(topBar_.get(), kTopBarZ);
    managers::DownloadManager::getInstance()->checkUpdates();
    buildTopBar();

    // The map receives the backdrop at once, but it becomes a child of the scene only further
    // down, when a roadblock has just been opened.
    backdrop_ = OverlayScreen::create();
    map_ = MapComp::create(backdrop_.get());
    if (map_) addChild(map_.get());

    infoPanel_ = topBar_->getChildByTag(TAG_INFO);
    if (engine::Node* news = topBar_->getChildByTag(TAG_NEWS)) {
        wire(TAG_NEWS, "greenBtn", &MapScene::onClickOpenWhatsNew);
        LayoutParts::setText(news, "news_title", LocalizedString::getString("NEWS"), 250.0f, true);
    }
    if (engine::Node* video = topBar_->getChildByTag(TAG_VIDEO)) {
        wire(TAG_VIDEO, "getFreeBooster_btn", &MapScene::onClickOpenVideoBooster);
        LayoutParts::setText(video, "getFreeBooster_txt", LocalizedString::getString("VIDEO_REWARD_BUTTON"),
                             300.0f);
    }
    // Has to come after buildTopBar, which sets boosterWidget_.
    for (engine::Node* node :
         {static_cast<engine::Node*>(boosterWidget_.get()), topBar_->getChildByTag(TAG_DOWNLOAD),
          topBar_->getChildByTag(TAG_VIDEO), topBar_->getChildByTag(TAG_NEWS)}) {
        resolution->fixPositionYDown(node);
        resolution->fixPositionYDown(node);
    }
    // The panel stays hidden until checkPutVideo finds that a video booster may be offered.
    if (engine::Node* video = topBar_->getChildByTag(TAG_VIDEO)) video->setVisible(false);
    wire(TAG_SETTINGS, "settingsBtn", &MapScene::onClickOpenSettings);

    connection_ = ConnectionMood::create();
    addChild(connection_.get());
    connection_->setIndicator();
    if (engine::Node* banner = topBar_->getChildByTag(TAG_DOWNLOAD)) banner->setVisible(false);

    if (engine::Node* invite = topBar_->getChildByTag(TAG_INVITE)) {
        // The invite button is wired only for a logged-in player; for anyone else the whole part
        // is hidden.
        if (managers::FBManager::getInstance()->isLoggedIn()) {
            resolution->fixPositionYDown(invite);
            resolution->fixPositionYDown(invite);
            wire(TAG_INVITE, "inviteBtn", &MapScene::onClickOpenInvite);
            LayoutParts::setText(invite, "invite_title", LocalizedString::getString("INVITE_MAIN"), 210.0f);
        } else {
            invite->setVisible(false);
        }
    }

    listenToEvents();
    scheduleUpdate();
    gameUtils::SoundUtils::playMusic(ResourcePaths[res::MUSIC_MAP], true);
    setLivesCounter();
    setMsgCounter();

    managers::EventManager::getInstance()->showInter("Quests");
    auto* backend = playeriosession::SessionPlayerIO::getInstance();
    if (backend->isNeedsUpdate()) backend->showNeedsUpdate(topBar_.get());

    auto* downloads = managers::DownloadManager::getInstance();
    // The three download states are tried in this order and only the first that holds is acted on.
    // The flag given to show tells lack of space (true) from content that is ready (false), as
    // with the openStorage and openDownload events. A running download shows no popup, only the
    // banner's animation.
    if (downloads->isNewContentReady()) {
        makeDownloadPopup();
        if (download_) download_->show(false);
    } else if (downloads->isNotEnoughSpace()) {
        makeDownloadPopup();
        if (download_) download_->show(true);
    } else if (downloads->isDownloading()) {
        makeDownloadPopup();
        if (downloadAnimation_) downloadAnimation_->playIdle();
    }
    // The flag is cleared before the popup opens, so the news comes up by itself only once and not
    // again at each rebuild of the map.
    if (data()->getShowWhatsNew()) {
        data()->setShowWhatsNew(false);
        game()->inputEnabled = false;
        later(kNewsDelay, [this] { ClickOpenWhatsNew(); });
    }
    // The map starts locked. After kInputDelay activateMapButtons decides whether the player may
    // tap yet.
    game()->inputEnabled = false;
    later(kInputDelay, [this] { activateMapButtons(this); });
    if (game()->openedRoadblock > 0) {
        // The roadblock animation of the map darkens the screen with it.
        backdrop_->setVisible(false);
        addChild(backdrop_.get(), kBackdropZ);
    }

    // These five are made ahead of their first use but join the scene only when place is called;
    // the other popups are made on demand. An empty maker is tested for because calling an empty
    // std::function throws. The setLivesCounter call above ran while lives_ was still null, and
    // the next update fills the popup in.
    settings_ = makers_.settings ? makers_.settings(topBar_.get()) : nullptr;
    inbox_ = makers_.inbox ? makers_.inbox(topBar_.get()) : nullptr;
    lives_ = makers_.lives ? makers_.lives(topBar_.get()) : nullptr;
    boosters_ = makers_.boosters ? makers_.boosters(topBar_.get()) : nullptr;
    credits_ = makers_.credits ? makers_.credits(topBar_.get()) : nullptr;

    game()->inLevel = false;
    later(kVideoSettingsDelay, [this] { initVideoXML(this); });
    // Strictly more than 12: a player who has completed level 12 gets nothing here, one who has
    // completed 13 does. It is repeated each time the map is built.
    if (data()->getMe()->getLastLevelCompleted() > 12) {
        auto* achievements = AchManager::getInstance();
        achievements->addPropertyValue("unlockbooster_3", 4, true);
        achievements->checkAchievements();
    }
    return true;
}

// Answers null after logging which part or widget is absent. Callers treat null as "leave this
// piece out", so a reduced layout still gives a working map.
engine::ui::Widget* MapScene::widget(int tag, const char* name) const {
    engine::Node* part = topBar_ ? topBar_->getChildByTag(tag) : nullptr;
    if (!part) {
        engine::log("MapScene: the top bar has no part %d", tag);
        return nullptr;
    }
    engine::ui::Widget* found = LayoutParts::find(part, name);
    if (!found) engine::log("MapScene: the top bar's part %d has no widget '%s'", tag, name);
    return found;
}

// Finds the button and ties the handler to it in one step. With no such button nothing is tied,
// and the null result may be ignored.
engine::ui::Widget* MapScene::wire(int tag, const char* name,
                                   void (MapScene::*handler)(engine::Ref*,
                                                             engine::ui::Widget::TouchEventType)) {
    engine::ui::Widget* button = widget(tag, name);
    if (button) LayoutParts::onTouch(button, this, handler);
    return button;
}

void MapScene::buildTopBar() {
    if (widget(TAG_LIVES, "moreLives_title"))
        LayoutParts::setText(topBar_->getChildByTag(TAG_LIVES), "moreLives_title",
                             LocalizedString::getString("TOPBAR_MAP_MORE_IN"));
    wire(TAG_LIVES, "Button_1", &MapScene::onClickOpenLives);
    wire(TAG_INFO, "infoBtn", &MapScene::onClickOpenCredits);
    wire(TAG_INBOX, "inboxBtn", &MapScene::onClickOpenMsg);

    if (engine::Node* panel = topBar_->getChildByTag(TAG_BOOSTERS)) {
        wire(TAG_BOOSTERS, "boosterBtn", &MapScene::onClickOpenBoosters);
        boosterWidget_ = engine::ui::LayoutReader::getGUIComponent(panel);
        // Opacity runs to 255, so at 1 the layout's own picture is practically invisible and the
        // armature added below is seen in its place. A press swaps the two in onClickOpenBoosters.
        if (boosterWidget_) boosterWidget_->setOpacity(1);
        boosterArmature_ = engine::Armature::create(kBoosterArmature);
        boosterArmature_->getAnimation()->setSpeedScale(0.5f);
        boosterArmature_->setAnchorPoint(engine::Vec2::ZERO);
        boosterArmature_->setPosition(-42.0f, 53.0f);
        panel->addChild(boosterArmature_.get());
        boosterArmature_->getAnimation()->play("boosterIcon_normal");
    } else {
        engine::log("MapScene: the top bar has no part %d", TAG_BOOSTERS);
    }
    gameUtils::ResolutionUtils::getInstance()->fixPositionY(topBar_.get());
}

// One handler serves all these names and onEvent tells them apart. A new event therefore needs an
// entry in this list and a branch there; with only one of the two nothing happens.
void MapScene::listenToEvents() {
    const auto& names = game()->names;
    auto handler = [this](engine::EventCustom* event) { onEvent(event); };
    for (const std::string* name :
         {&names.activateLastMap, &names.activateRoadblockMap, &names.activateMoreFriendsMap,
          &names.changeMessagesMap, &names.refreshMap, &names.levelIntro, &names.openAsk, &names.openInvite,
          &names.openDownload, &names.openStorage, &names.openIsDownloading, &names.checkVideoBooster,
          &names.doneVideoBooster, &names.backButton, &frontend::eventNames().onUnlockLevelAnimation}) {
        listeners_.addWithNode(this, *name, handler);
    }
}

// Queues a step on the scene's own clock, which update moves on, so a step cannot run inside the
// call that queued it. Steps may capture `this` because the destructor removes all that are
// pending.
void MapScene::later(float delay, const std::function<void()>& step) {
    clock_.run(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(step)),
               topBar_.get());
}

// Adds a popup the first time only; on later calls it already has a parent and keeps the z order
// it was given then. Null is accepted, so callers need not test what a maker answered.
void MapScene::place(engine::Node* popup, int z) {
    if (popup && !popup->getParent()) addChild(popup, z);
}

// The casts bring the different popup classes to one base pointer type, which the braced list
// needs. A popup missing from this list would not keep the input when the unlock animation ends.
bool MapScene::isPopupShown() const {
    for (const ModalLayoutPopup* popup : {static_cast<const ModalLayoutPopup*>(settings_.get()),
                                          static_cast<const ModalLayoutPopup*>(inbox_.get()),
                                          static_cast<const ModalLayoutPopup*>(lives_.get()),
                                          static_cast<const ModalLayoutPopup*>(boosters_.get()),
                                          static_cast<const ModalLayoutPopup*>(credits_.get()),
                                          static_cast<const ModalLayoutPopup*>(ask_.get()),
                                          static_cast<const ModalLayoutPopup*>(roadblock_.get()),
                                          static_cast<const ModalLayoutPopup*>(whosPlaying_.get()),
                                          static_cast<const ModalLayoutPopup*>(levelIntro_.get()),
                                          static_cast<const ModalLayoutPopup*>(download_.get()),
                                          static_cast<const ModalLayoutPopup*>(whatsNew_.get()),
                                          static_cast<const ModalLayoutPopup*>(videoReward_.get())}) {
        if (popup && popup->isShown()) return true;
    }
    return false;
}

// Gives the input back after the map's opening delay unless something still claims it. init queues
// this once and it is not tried again, so whatever made it return early has to switch the input on
// itself.
void MapScene::activateMapButtons(engine::Ref* /*sender*/) {
    if (game()->openedRoadblock > 0) return;
    if (download_ && download_->isShowed()) return;
    if (whatsNew_ && whatsNew_->isShowed()) return;
    // The unlock animation gives the input back itself when the truck arrives.
    if (map_ && map_->isAnimating()) return;
    game()->inputEnabled = true;
}

// The clock goes first, so a popup created by a queued step, such as ask_, already gets its update
// in the same frame.
void MapScene::update(float dt) {
    clock_.update(dt);
    if (map_) map_->update(dt);
    if (inbox_) inbox_->update(dt);
    if (ask_) ask_->update(dt);
    if (connection_) connection_->update(dt);
    setLivesCounter();

    // Restarting from zero spaces the shines by a little more than kShineInterval, whatever the
    // frame rate. The armature is also made visible and the layout's picture faded again, which
    // brings back the resting look if a press had swapped them.
    shineTime_ += dt;
    if (shineTime_ > static_cast<float>(kShineInterval)) {
        shineTime_ = 0.0f;
        if (boosterArmature_) {
            boosterArmature_->setVisible(true);
            boosterArmature_->getAnimation()->play("boosterIcon_shine");
        }
        if (boosterWidget_) boosterWidget_->setOpacity(1);
    }

    // A story is not released in the middle of its own update: one that finishes there is let go
    // in the next frame. Until then story_ stays set and keeps checkCreateStory from starting
    // another.
    if (!story_) return;
    if (!story_->isFinished()) {
        story_->update(dt);
    } else {
        story_.reset();
    }
}

// Runs every frame, and once from init, so the countdown and the lives popup follow the player's
// record without any event.
void MapScene::setLivesCounter() {
    const UserData* me = data()->getMe();
    const int lives = me->getLives();
    if (engine::ui::Widget* amount = widget(TAG_LIVES, "livesAmount_label"))
        LayoutParts::setText(amount, std::to_string(lives));
    // Having more lives than the maximum also counts as full. With a maximum of 5, both 5 and 6
    // hide the countdown and disable the button, while 4 shows them and enables it.
    const bool full = lives >= me->getMaxLives();
    for (const char* name : {"livesIn_label", "plusSign", "bg", "moreLives_title"}) {
        if (engine::ui::Widget* part = widget(TAG_LIVES, name)) part->setVisible(!full);
    }
    engine::ui::Widget* button = widget(TAG_LIVES, "Button_1");
    if (full) {
        if (button) button->setEnabled(false);
        // secondsShown_ is not refreshed while the lives are full, so the popup gets the last
        // countdown value together with the flag that says full.
        if (lives_) lives_->setData(lives, gameUtils::StringUtils::formatIntToTime(secondsShown_), true);
        return;
    }
    secondsShown_ = me->getSecondsNextLive();
    const std::string clock = gameUtils::StringUtils::formatIntToTime(secondsShown_);
    if (engine::ui::Widget* timer = widget(TAG_LIVES, "livesIn_label")) LayoutParts::setText(timer, clock);
    if (button) button->setEnabled(true);
    if (lives_) lives_->setData(lives, clock, false);
}

// Unlike the lives, this label is set only at the start and on changeMessagesMap; whoever changes
// the number of messages must send that event.
void MapScene::setMsgCounter() {
    if (engine::ui::Widget* label = widget(TAG_INBOX, "inbox_label"))
        LayoutParts::setText(label, std::to_string(data()->getMessageCountMap()));
}

engine::Node* MapScene::getVideoPanel() const {
    return topBar_ ? topBar_->getChildByTag(TAG_VIDEO) : nullptr;
}

// Only ever shows the panel. Hiding it again is left to onShowPopupReward, once a video has been
// rewarded.
void MapScene::checkPutVideo() {
    if (!data()->checkVideoBooster()) return;
    if (engine::Node* panel = getVideoPanel()) panel->setVisible(true);
}

void MapScene::initVideoXML(engine::Ref* /*sender*/) {
    if (managers::DownloadManager::getInstance()->initXMLVideoDownload()) checkPutVideo();
}

// Top-bar buttons.

bool MapScene::openLater(TouchType type, float delay, void (MapScene::*opener)()) {
    // Switching the input off before the delay starts makes a second tap in that time fail this
    // test, so two popups cannot be queued. The opener then owns the lock and must release it if
    // it has no popup to show.
    if (type != TouchType::ENDED || !game()->inputEnabled) return false;
    gameUtils::SoundUtils::playClickEffect();
    game()->inputEnabled = false;
    later(delay, [this, opener] { (this->*opener)(); });
    return true;
}

void MapScene::onClickOpenLives(engine::Ref* /*sender*/, TouchType type) {
    openLater(type, kOpenDelay, &MapScene::ClickOpenLives);
}

void MapScene::onClickOpenSettings(engine::Ref* /*sender*/, TouchType type) {
    openLater(type, kOpenDelay, &MapScene::ClickOpenSettings);
}

void MapScene::onClickOpenCredits(engine::Ref* /*sender*/, TouchType type) {
    openLater(type, kOpenDelay, &MapScene::ClickOpenCredits);
}

void MapScene::onClickOpenMsg(engine::Ref* /*sender*/, TouchType type) {
    openLater(type, kOpenDelay, &MapScene::ClickOpenMsg);
}

void MapScene::onClickOpenWhatsNew(engine::Ref* /*sender*/, TouchType type) {
    openLater(type, kNewsDelay, &MapScene::ClickOpenWhatsNew);
}

// Does not use openLater because the button's look has to follow the press: down shows the
// layout's picture, up or cancelled brings the armature back. Touches while the popup is showing
// change nothing.
void MapScene::onClickOpenBoosters(engine::Ref* /*sender*/, TouchType type) {
    place(boosters_.get());
    const bool showing = boosters_ && boosters_->isShowed();
    if (type == TouchType::BEGAN && !showing) {
        // The layout's pressed face shows while the finger is down.
        if (boosterArmature_) boosterArmature_->setVisible(false);
        if (boosterWidget_) boosterWidget_->setOpacity(255);
        return;
    }
    if ((type != TouchType::ENDED && type != TouchType::CANCELED) || showing) return;
    if (boosterArmature_) boosterArmature_->setVisible(true);
    if (boosterWidget_) boosterWidget_->setOpacity(1);
    // A cancelled touch has only restored the look and stops here. The click sound is left to
    // ClickOpenBoosters, so it is heard after the delay.
    if (type != TouchType::ENDED || !game()->inputEnabled) return;
    game()->inputEnabled = false;
    later(kOpenDelay, [this] { ClickOpenBoosters(); });
}

void MapScene::onClickOpenVideoBooster(engine::Ref* /*sender*/, TouchType type) {
    // The input is not locked here: the reward popup is queued only when doneVideoBooster arrives,
    // not by this tap.
    if (type != TouchType::ENDED || !game()->inputEnabled) return;
    gameUtils::SoundUtils::playClickEffect();
    // The prize is given only for a video asked for here.
    data()->requestVideoBooster();
    managers::EventManager::getInstance()->showVideo();
}

void MapScene::onClickOpenInvite(engine::Ref* /*sender*/, TouchType type) {
    if (type != TouchType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    managers::FBManager::getInstance()->sendAllInvite();
}

void MapScene::ClickOpenLives() {
    managers::EventManager::getInstance()->triggerUIInteraction("Lives", "OpenLivesPopUp", "Button", "Map");
    place(lives_.get());
    if (lives_) {
        lives_->show("");
    } else {
        // The tap switched the input off; without a popup nothing else here would switch it on
        // again and the map would stay dead. The other Click methods end the same way for the same
        // reason.
        game()->inputEnabled = true;
    }
}

void MapScene::ClickOpenSettings() {
    place(settings_.get());
    if (settings_) {
        settings_->show();
    } else {
        game()->inputEnabled = true;
    }
}

void MapScene::ClickOpenCredits() {
    place(credits_.get());
    managers::EventManager::getInstance()->triggerUIInteraction("Credits", "OpenCreditsPopUp", "Button",
                                                                "Map");
    if (credits_) {
        credits_->show();
    } else {
        game()->inputEnabled = true;
    }
}

void MapScene::ClickOpenMsg() {
    managers::EventManager::getInstance()->triggerUIInteraction("Messages", "OpenMessagesPopUp", "Button",
                                                                "Map");
    place(inbox_.get());
    if (inbox_) {
        inbox_->show();
    } else {
        game()->inputEnabled = true;
    }
}

void MapScene::ClickOpenBoosters() {
    managers::EventManager::getInstance()->triggerUIInteraction("Boosters", "OpenBoostersPopUp", "Button",
                                                                "Map");
    gameUtils::SoundUtils::playClickEffect();
    place(boosters_.get());
    if (boosters_) {
        boosters_->show();
    } else {
        game()->inputEnabled = true;
    }
}

// Reached from the news button and also from init when there is unseen news; both have switched
// the input off beforehand.
void MapScene::ClickOpenWhatsNew() {
    makeWhatsNewPopup();
    if (whatsNew_) {
        whatsNew_->show();
    } else {
        game()->inputEnabled = true;
    }
}

// The popup is made at the first request and kept, so later requests only show it again with the
// askMode_ stored by the event.
void MapScene::ClickOpenAsk() {
    if (!ask_ && makers_.ask) {
        ask_ = makers_.ask(topBar_.get());
        place(ask_.get());
    }
    if (ask_) {
        ask_->show(askMode_);
    } else {
        game()->inputEnabled = true;
    }
}

void MapScene::makeDownloadPopup() {
    if (download_ || !makers_.download) return;
    download_ = makers_.download(topBar_.get());
    place(download_.get());
    // adopt takes over the reference that came with `new` instead of adding one. The animation
    // runs on this scene's clock, so it moves only with update. Callers test it separately from
    // download_, since it is made even when the maker answers null.
    downloadAnimation_ = engine::RefPtr<DownloadAnimation>::adopt(
        new DownloadAnimation(clock_.getActionManager(), topBar_->getChildByTag(TAG_DOWNLOAD)));
}

void MapScene::makeWhatsNewPopup() {
    if (whatsNew_ || !makers_.whatsNew) return;
    whatsNew_ = makers_.whatsNew(topBar_.get());
    // Placed at kTopPopupZ instead of place's default order, as the video reward popup is.
    place(whatsNew_.get(), kTopPopupZ);
}

void MapScene::makeVideoRewardPopup() {
    if (videoReward_ || !makers_.videoReward) return;
    videoReward_ = makers_.videoReward(topBar_.get());
    place(videoReward_.get(), kTopPopupZ);
}

// Events.

void MapScene::onEvent(engine::EventCustom* event) {
    // Names are compared one after another and the first match wins; a name that matches none is
    // ignored.
    const std::string& name = event->getEventName();
    const auto& names = game()->names;
    if (name == names.activateLastMap) {
        if (map_) map_->activateLastLevel();
    } else if (name == names.activateRoadblockMap) {
        onActivateRoadblock();
    } else if (name == names.activateMoreFriendsMap) {
        const int* level = levelOf(event);
        if (!whosPlaying_ && makers_.whosPlaying) {
            whosPlaying_ = makers_.whosPlaying(topBar_.get());
            place(whosPlaying_.get());
        }
        // The popup may be made even if the event brought no level, but it is shown only with one.
        if (whosPlaying_ && level) whosPlaying_->show(*level);
    } else if (name == names.changeMessagesMap) {
        setMsgCounter();
    } else if (name == names.refreshMap) {
        // The rebuild is put off so that the scene is not replaced while the event that asked for
        // it is still being handed out.
        later(kRefreshDelay, [this] { refresh(this); });
    } else if (name == names.levelIntro) {
        if (const int* level = levelOf(event)) {
            onLevelIntro(*level);
        } else {
            engine::log("MapScene: \"levelIntro\" without a level; ignored");
            // An event that cannot be used still gives the input back, or a sender that had locked
            // it would leave the map without taps.
            game()->inputEnabled = true;
        }
    } else if (name == names.openAsk) {
        game()->inputEnabled = false;
        const std::string* mode = textOf(event);
        // The text is copied into a member because the popup opens after kOpenDelay, when the
        // event and its string may be gone.
        askMode_ = mode ? *mode : std::string();
        later(kOpenDelay, [this] { ClickOpenAsk(); });
    } else if (name == names.openInvite) {
        managers::FBManager::getInstance()->sendAllInvite();
    } else if (name == names.openDownload || name == names.openStorage) {
        makeDownloadPopup();
        if (download_) download_->show(name == names.openStorage);
    } else if (name == names.openIsDownloading) {
        makeDownloadPopup();
        if (downloadAnimation_) downloadAnimation_->playIdle();
    } else if (name == frontend::eventNames().onUnlockLevelAnimation) {
        // A popup that came during the animation keeps the input.
        if (isPopupShown()) game()->inputEnabled = false;
        runAction(engine::Sequence::create(engine::DelayTime::create(kStoryDelay),
                                           engine::CallFunc::create([this] { checkCreateStory(this); })));
    } else if (name == names.checkVideoBooster) {
        checkPutVideo();
    } else if (name == names.doneVideoBooster) {
        onShowPopupReward(this);
    } else if (name == names.backButton) {
        // A popup that is open handles the key itself.
        if (game()->inputEnabled) GameExit::quit();
    }
}

void MapScene::onActivateRoadblock() {
    // The count of open roadblocks is also the index of the next one, since the list starts at 0.
    // With 2 open, entry 2 is the third roadblock, the one whose sign has number 3.
    const std::vector<int> roadblocks = GameXMLReader::getInstance()->getRoadblocks();
    const UserData* me = data()->getMe();
    const int opened = me->getRoadblock();
    // Once all are open the count equals the list's size and there is no next entry to read.
    if (opened < 0 || opened >= static_cast<int>(roadblocks.size())) {
        engine::log("MapScene: \"activateRoadblockMap\" with %d of %zu roadblocks open; ignored", opened,
                    roadblocks.size());
        return;
    }
    // The entry is the level that must be completed first. If it is 40, a player at 39 gets no
    // popup and one at 40 does.
    if (me->getLastLevelCompleted() < roadblocks[static_cast<size_t>(opened)]) return;
    if (!roadblock_ && makers_.roadblock) {
        roadblock_ = makers_.roadblock(topBar_.get());
        place(roadblock_.get());
    }
    if (roadblock_) roadblock_->show();
}

// Sends the player either to the level's intro popup or straight to the pre-game scene. Each way
// out that shows neither switches the input on again.
void MapScene::onLevelIntro(int level) {
    auto* settings = GameXMLReader::getInstance();
    const std::string id = settings->getLevelIntroId(level);
    const std::optional<LevelIntroPopup::Intro> intro = LevelIntroPopup::parseId(id);
    if (!intro) {
        engine::log("MapScene: level %d's intro id '%s' is not a kind and a number; ignored", level,
                    id.c_str());
        game()->inputEnabled = true;
        return;
    }
    if (!levelIntro_ && makers_.levelIntro) {
        levelIntro_ = makers_.levelIntro(topBar_.get());
        place(levelIntro_.get());
    }
    const UserData* me = data()->getMe();
    // Only booster intros can be skipped: when the level lies before the last completed one, or
    // when the record for this booster is no longer -1. With 20 as the last completed level, level
    // 15 goes straight to the pre-game; level 21 still shows its intro if the record is -1. Other
    // kinds are shown each time.
    if (intro->kind == "booster" &&
        (level < me->getLastLevelCompleted() || me->getBoosterIntro(intro->number) != -1)) {
        auto* reader = LevelXMLReader::getInstance();
        reader->level = -1;
        reader->load(level);
        // The input stays off when the scene change succeeds, so no tap reaches the map on its way
        // out; only a failed change gives it back.
        if (!SceneFactory::replaceWithPreGame()) game()->inputEnabled = true;
        return;
    }
    if (!levelIntro_) {
        game()->inputEnabled = true;
        return;
    }
    // The popup is reused between levels, so its level, title, icon and text are all set anew
    // before it is shown.
    levelIntro_->setLevel(level);
    levelIntro_->showTitle(id);
    levelIntro_->showIcon(id);
    levelIntro_->showText(id);
    levelIntro_->show();
}

void MapScene::refresh(engine::Ref* /*sender*/) {
    if (settings_ && settings_->isShowed()) settings_->hidden();
    // Both flags belong to the game manager and outlive this scene. They are set before
    // createScene because the new scene's init switches the input off again for its opening delay;
    // set afterwards, they would undo that lock.
    game()->inputEnabled = true;
    game()->settingsEnabled = true;
    engine::Director::getInstance()->replaceScene(createScene());
}

// Starts the story that belongs to the last completed level, if it has one the player has not
// seen. Nothing plays at the top level or while another story is running.
void MapScene::checkCreateStory(engine::Ref* /*sender*/) {
    auto* settings = GameXMLReader::getInstance();
    const int level = data()->getLastLevelCompleted();
    if (level == settings->getTopLevel()) return;
    // The settings are asked with one less than the completed level: after level 7 the lookup uses
    // 6.
    const std::string id = settings->getStoryId(level - 1);
    if (id.empty() || story_) return;
    UserData* me = data()->getMe();
    for (const UnlockStory& story : kUnlockStories) {
        // A record of -1 means not yet seen. An id absent from the table matches no row, and the
        // loop ends without a story.
        if (id != story.id || me->getStory(story.number) != -1) continue;
        story_ = engine::RefPtr<StoryBoard>::adopt(story.make(this));
        story_->start();
        // Recorded as soon as the story starts, not when it ends, so leaving the map halfway does
        // not bring it back.
        me->setStory(story.number, true, true);
        return;
    }
}

void MapScene::onShowPopupReward(engine::Ref* /*sender*/) {
    // Only a video asked for by this game, and while the video rule still allows one.
    if (!data()->takeVideoBoosterRequest()) {
        engine::log("MapScene: \"doneVideoBooster\" without a video asked for; nothing granted");
        return;
    }
    if (engine::Node* panel = getVideoPanel()) panel->setVisible(false);
    UserData* me = data()->getMe();
    auto* settings = GameXMLReader::getInstance();
    // One reading of the time serves both the choice of the prize and the record of the reward, so
    // the two agree.
    const int64_t now = data()->getCurrenTimeStamp();
    prize_ = VideoPrize::choose(VideoPrize::candidates(*me, *settings), *settings, now);
    me->setVideoBooster(static_cast<int>(now), true, true, true);
    // Granted now, so no rebuild of the map before the popup can lose it.
    saveVideoBoosterTime(this);
    // The popup only displays the prize, which is already in the player's record by now. It reads
    // prize_ when the step runs, so that member must stay unchanged through the delay.
    later(kOpenDelay + kPrizeDelay, [this] {
        makeVideoRewardPopup();
        if (videoReward_) videoReward_->show(prize_);
    });
}

// Writes the prize itself into the player's record and not just a time. prize_ must have been
// chosen before the call, and a second call would grant it again.
void MapScene::saveVideoBoosterTime(engine::Ref* /*sender*/) {
    VideoPrize::grant(*data()->getMe(), prize_);
}
