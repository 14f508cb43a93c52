/*
 * Assembles the pre-game screen from its layout, keeps its popups and timers, and routes custom
 * events to them. init builds the widgets and booster slots and subscribes to events, but booster
 * taps and several events are ignored until goInit sets ready_ after a delay. Delayed steps go
 * through later() onto a clock that advances only in update(), which also drives the leader board,
 * the open popups and the tutorial. Popups are made on first use and then kept. The back event,
 * and a login whose friends have arrived, leave through the same scene change.
 */
#include "game/frontend/pregame/PreGameScene.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/frontend/menu/DummyLoadingScene.h"
#include "game/frontend/pregame/BoosterButton.h"
#include "game/frontend/pregame/ExitButton.h"
#include "game/frontend/pregame/PreGameFBButton.h"
#include "game/level/popups/AskPopup.h"
#include "game/level/popups/BoosterBuyPopup.h"
#include "game/level/popups/LivesPopUp.h"
#include "game/level/popups/LogInOutPopup.h"
#include "game/level/popups/PowerBuyPopup.h"
#include "game/level/tutorial/TutorialScripts.h"
#include "game/level/widgets/Description.h"
#include "game/level/widgets/LeaderBoard.h"
#include "game/level/widgets/PlayButton.h"
#include "game/level/widgets/PreGameStars.h"
#include "game/level/widgets/Title.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/SaveGuard.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

namespace {

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

UserData* me() {
    return managers::DataManager::getInstance()->getMe();
}

// Indexed by slot like slots_ and kSlotBoosters, so the order of all three must change together.
constexpr const char* kSlotTexts[] = {"MoreDoubleCashBooster", "MoreSpecialMixBooster",
                                      "MoreMoodResetBooster", "MorePowerPlayBooster"};
constexpr int kPowerPlay = 5003;
constexpr int kFreePowerUp = 1000;

}  // namespace

engine::Scene* PreGameScene::createScene() {
    return engine::Scene::createWithLayer<PreGameScene>();
}

PreGameScene* PreGameScene::create() {
    return engine::createAndInit<PreGameScene>();
}

// Everything that could call back into the screen stops first: updates, listeners, then the
// clock's waiting steps, whose closures capture this. Only then are the tutorial and the slots
// released.
PreGameScene::~PreGameScene() {
    unscheduleUpdate();
    friends_.clear();
    listeners_.clear();
    clock_.getActionManager()->removeAllActions();
    tutorial_.reset();
    for (auto& slot : slots_)
        slot.reset();
    // The log-in popup stands in this screen's scene, which is going with it: that scene lets it go.
    logIn_.reset();
}

bool PreGameScene::init() {
    if (!Layer::init()) return false;
    gameUtils::ResolutionUtils::getInstance()->fixPosition(this);
    root_ = engine::ui::LayoutReader::createNodeWithSceneFile(kLayout);
    if (!root_) return false;
    addChild(root_.get());
    engine::Node* root = root_.get();
    engine::Node* playNode = LayoutParts::child(root, kPlay);
    engine::Node* objective = LayoutParts::child(root, kObjective);
    engine::Node* social = LayoutParts::child(root, kSocial);
    // These three hold or position other required parts, so the screen cannot be built without
    // them.
    if (!playNode || !objective || !social) return false;
    // The chain stops at the first widget that cannot be made, and init fails with it. The booster
    // slots and the leader board are built later and may be absent.
    if (!keep(play_, PlayButton::createWithUI(playNode)) ||
        !keep(exit_, ExitButton::createWithUI(LayoutParts::child(root, kClose))) ||
        !keep(title_, Title::createWithUI(LayoutParts::child(root, kTitle))) ||
        !keep(stars_,
              PreGameStars::createWithUI(LayoutParts::child(root, kStar1), LayoutParts::child(root, kStar2),
                                         LayoutParts::child(root, kStar3), true)) ||
        !keep(description_, Description::createWithUI(LayoutParts::child(objective, kDescription1),
                                                      LayoutParts::child(objective, kDescription2),
                                                      LayoutParts::child(objective, kDescription3))) ||
        !keep(fbButton_, PreGameFBButton::createWithUI(LayoutParts::child(social, kSocialButton),
                                                       LayoutParts::child(social, kSocialDescription))))
        return false;
    // Relative to the layout's own position, so this must run just once for each loaded layout.
    playNode->setPositionY(playNode->getPositionY() - kPlayDrop);
    title_->setTitle();
    // The description shows the mode, first star goal and moves of whichever level the reader
    // holds now.
    const auto* level = LevelXMLReader::getInstance();
    description_->setGameIcon1(level->gameMode);
    description_->setGameIcon2(level->gameMode);
    description_->setDescription(level->getStarGoal(0), level->moves);
    for (int hidden : {10669, 10667, 10064})
        LayoutParts::setVisible(root, hidden, false);
    buildSlots();
    AchManager::getInstance()->checkAchievements();
    listenToEvents();

    scheduleUpdate();
    gameUtils::SoundUtils::playMusic("audio/music_map.mp3", true);
    game()->inputEnabled = true;
    managers::EventManager::getInstance()->showInter("Game Screen");

    leaderBoard_ = LeaderBoard::createWithUI(LayoutParts::child(social, kStrip));
    auto* fb = managers::FBManager::getInstance();
    // Logged in, the connect button gives way to the strip, which still stays hidden until the
    // friends have arrived. Logged out, it is the other way round.
    if (fb->isLoggedIn()) {
        fbButton_->setFBVisible(false);
        if (leaderBoard_) leaderBoard_->setVisible(fb->isFriendsReceived());
    } else {
        fbButton_->setFBVisible(true);
        if (leaderBoard_) leaderBoard_->setVisible(false);
    }
    // Until this step runs, ready_ is false and taps on boosters are dropped.
    later(kReadyDelay, [this] { goInit(); });
    return true;
}

// Works out for each slot whether its booster is open at this level and whether its unlock clip is
// due, then hooks up the end of the clip and the tap that sells more. A layout without the holder
// leaves the entries empty.
void PreGameScene::buildSlots() {
    engine::Node* holder = LayoutParts::child(LayoutParts::child(root_.get(), kObjective), kSlots);
    if (!holder) return;
    const int level = LevelXMLReader::getInstance()->level;
    for (size_t i = 0; i < kSlotBoosters.size(); ++i) {
        const int id = kSlotBoosters[i];
        const booster record = GameXMLReader::getInstance()->getBooster(id);
        // The booster's own level already counts as open: with a record level of 12, level 11 is
        // locked and 12 is not.
        const bool unlocked = level >= record.level;
        // A replay of an older level never plays the clip.
        const bool playUnlock = level == record.level && me()->getBoosterIntro(id) == -1 &&
                                record.level >= managers::DataManager::getInstance()->getLastLevelCompleted();
        // The clip needs the booster's exact level, an intro value still at -1, and a last
        // completed level not beyond it. For a booster of level 10, having completed 9 or 10 lets
        // it play, and 11 does not.
        if (playUnlock) {
            guardSave("PreGameScene",
                      [] { AchManager::getInstance()->addPropertyValue("unlockbooster_3", 1, true); });
        }
        BoosterButton* slot = BoosterButton::createWithUI(
            root_.get(), LayoutParts::child(holder, kSlotTags[i]), id, unlocked, playUnlock);
        slots_[i] = slot;
        // A slot that could not be made stays null in slots_; onBoosterClick checks for that.
        if (!slot) continue;
        // The clip is already running here. The action must be in place before it ends, or the
        // gift and the tutorial would be skipped.
        slot->setEndAction([this, id] { onEndUnlockBooster(id); });
        const int index = static_cast<int>(i);
        slot->getMoreButton()->addTouchEventListener(
            [this, index](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) onBoosterClick(index);
            });
    }
}

void PreGameScene::listenToEvents() {
    const auto& names = game()->names;
    engine::Node* root = root_.get();
    listeners_.addWithNode(root, managers::FBManager::getInstance()->loginConnectionEnd,
                           [this](engine::EventCustom*) { onLoginEnd(); });
    listeners_.addWithNode(root, names.activateLivesMap, [this](engine::EventCustom*) {
        if (!ready_) return;
        // Both buttons go off at once, so the player cannot leave or start the level while the
        // popup's delay runs.
        play_->activateButton(false);
        exit_->activateButton(false);
        root_->runAction(engine::Sequence::create(engine::DelayTime::create(kLivesDelay),
                                                  engine::CallFunc::create([this] { showLives(); }),
                                                  nullptr));
    });
    listeners_.addWithNode(root, names.openAsk, [this](engine::EventCustom* event) {
        if (!ready_) return;
        // Also makes the back event do nothing during the delay, since its handler tests this
        // flag.
        game()->inputEnabled = false;
        // The string is copied now because the event's data is the sender's and the popup opens
        // only later. An event without data gives an empty type.
        const auto* kind = static_cast<const std::string*>(event->getUserData());
        askType_ = kind ? *kind : "";
        later(kAskDelay, [this] { ClickOpenAsk(); });
    });
    listeners_.addWithNode(root, names.openInvite, [this](engine::EventCustom*) {
        if (ready_) managers::FBManager::getInstance()->sendAllInvite();
    });
    // showLeaderBoard clears inputEnabled, so a second back event during the change of scene is
    // ignored.
    listeners_.addWithNode(root, names.backButton, [this](engine::EventCustom*) {
        if (game()->inputEnabled) showLeaderBoard();
    });
}

// Can run twice for one login. If the friends are not there when the login ends, it hides the
// strip and subscribes to their arrival, which calls it again and then takes the branch that
// leaves the screen. A failed login changes nothing here.
void PreGameScene::onLoginEnd() {
    auto* fb = managers::FBManager::getInstance();
    if (!fb->isLoggedIn()) return;
    fbButton_->setFBVisible(false);
    if (fb->isFriendsReceived()) {
        later(kMapAfterLogin, [this] { showLeaderBoard(); });
        return;
    }
    if (leaderBoard_) leaderBoard_->setVisible(false);
    // Login may end more than once before the friends come; the check keeps a single subscription.
    if (friends_.empty())
        friends_.addWithNode(root_.get(), fb->fbFriendsReceived,
                             [this](engine::EventCustom*) { onLoginEnd(); });
}

// Runs the step once after the delay. Time passes only while update() is called, and the
// destructor drops steps still waiting, so a step may capture this.
void PreGameScene::later(float seconds, std::function<void()> step) {
    clock_.run(engine::Sequence::create(engine::DelayTime::create(seconds),
                                        engine::CallFunc::create(std::move(step)), nullptr),
               root_.get());
}

void PreGameScene::update(float dt) {
    // Kept alive through a step that leaves the screen.
    engine::RefPtr<PreGameScene> keep(this);
    // May run a step that replaces the scene; the reference above keeps the members below valid
    // for the rest of this frame.
    clock_.update(dt);
    if (leaderBoard_) leaderBoard_->update(dt);
    if (ask_) ask_->update(dt);
    // Refreshed on each frame so that the countdown moves. A negative time to the next life is
    // shown as zero, and the last argument tells the popup whether the lives are full.
    if (lives_) {
        const UserData::LivesNow now = me()->getLivesNow();
        lives_->setData(now.lives, gameUtils::StringUtils::formatIntToTime(std::max(now.secondsNextLive, 0)),
                        now.lives == me()->getMaxLives());
    }
    if (tutorial_) {
        // A finished tutorial is released here, on a later frame, and not from inside its own
        // update.
        if (tutorial_->isFinished()) {
            tutorial_.reset();
        } else {
            tutorial_->update(dt);
        }
    }
}

// Leaves the screen for the loading scene; the leader board strip itself is not touched. Input
// goes off first, which blocks a repeated back event.
void PreGameScene::showLeaderBoard() {
    game()->inputEnabled = false;
    engine::Director::getInstance()->replaceScene(DummyLoadingScene::createScene());
}

// Makes a popup the first time it is asked for and returns the same one afterwards. The member is
// passed by reference, so a success is stored in it. When the layout or the popup cannot be made
// the member stays null, the caller gets null, and the next call tries again.
template <typename Popup>
Popup* PreGameScene::makePopup(engine::RefPtr<Popup>& popup, const char* layout, int z) {
    if (popup) return popup.get();
    engine::Node* node = engine::ui::LayoutReader::createNodeWithSceneFile(layout);
    if (!node) {
        engine::log("PreGameScene: no layout '%s', its popup is left out", layout);
        return nullptr;
    }
    popup = Popup::createWithUI(node, root_.get());
    if (popup) addChild(popup.get(), z);
    return popup.get();
}

void PreGameScene::showLives() {
    if (LivesPopUp* popup = makePopup(lives_, LivesPopUp::kLayout, kPopupZ)) popup->show("");
}

void PreGameScene::ClickOpenAsk() {
    // askType_ is read when the popup opens, so if two requests fall within the delay, the later
    // type is used.
    if (AskPopup* popup = makePopup(ask_, AskPopup::kLayout, kPopupZ)) popup->show(askType_);
}

void PreGameScene::makeBoosterBuyPopup() {
    makePopup(boosterBuy_, "publish/boosterTut_popUp.json", kPopupZ);
}

void PreGameScene::makePowerBuyPopup() {
    makePopup(powerBuy_, "publish/selectPowerup_PopUp.json", kPowerPopupZ);
}

// The index must lie within slots_, as at() throws otherwise. Locked boosters and taps before
// goInit are ignored without a sound or a logged event.
void PreGameScene::onBoosterClick(int slot) {
    BoosterButton* button = slots_.at(static_cast<size_t>(slot)).get();
    if (!ready_ || !button || !button->isUnlocked()) return;
    gameUtils::SoundUtils::playClickEffect();
    managers::EventManager::getInstance()->triggerUIInteraction("More", kSlotTexts[slot], "Button",
                                                                "PreGame");
    // Power play is sold as single power-ups, so it has its own popup and needs no booster id.
    if (button->getBoosterId() == kPowerPlay) {
        makePowerBuyPopup();
        if (powerBuy_) powerBuy_->show(false);
        return;
    }
    makeBoosterBuyPopup();
    if (!boosterBuy_) return;
    // The popup is shared by the other boosters, so the id is set before each show.
    boosterBuy_->setBoosterId(button->getBoosterId());
    boosterBuy_->show(false);
}

// Runs when the unlock clip is over: it marks the booster's intro as seen, which stops the clip
// from playing again, gives one free item and starts the tutorial.
void PreGameScene::onEndUnlockBooster(int boosterId) {
    guardSave("PreGameScene", [boosterId] {
        UserData* player = me();
        player->setBoosterIntro(boosterId, true, true);
        // The power play slot counts power-ups, so its gift is one power-up and not a booster with
        // id 5003.
        if (boosterId == kPowerPlay) {
            player->addPowerUpAmount(kFreePowerUp, 1, true, true);
        } else {
            player->addBoosterAmount(boosterId, 1, true, true);
        }
        player->setLevelIntro(LevelXMLReader::getInstance()->level, true, true);
    });
    // Parent, booster and order are set before start(). From then on update() drives the tutorial
    // and lets it go when finished.
    Tutorial6* tutorial = Tutorial6::create();
    tutorial->setParent(this);
    tutorial->setBoosterId(boosterId);
    tutorial->setZOrder(1000);
    tutorial_ = tutorial;
    tutorial->start();
}

// Opens the screen for input once the delay from init is over. On kLogInLevel a player who is not
// logged in also gets the log-in suggestion.
void PreGameScene::goInit() {
    ready_ = true;
    if (LevelXMLReader::getInstance()->level != kLogInLevel ||
        managers::FBManager::getInstance()->isLoggedIn())
        return;
    if (!logIn_) {
        // The connect button is handed over as the popup's target. If the popup cannot be made,
        // the screen simply goes on without it.
        logIn_ = LogInOutPopup::createWithUI(fbButton_.get());
        if (!logIn_) return;
        logIn_->setAsLogIn();
    }
    logIn_->show();
}
