/*
 * Assembles a level and runs it to its end. init loads the layout, builds the board, one serving
 * area, the top bar and the boosters, then subscribes to the game's events, which steer the level
 * from there on. update advances the parts only while state_ is RUNNING, and pauses nest through
 * pauseDepth_. Popups not built in init are made on first need by makePopup and then kept. An
 * ending passes through markEnded to the win, lose or out-of-moves popup, and only accepted extra
 * moves reopen the level.
 */
#include "game/level/InGameScene.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/board/BoardEventNames.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/board/HintTiles.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/level/BoosterBar.h"
#include "game/level/counter/CustomerArea.h"
#include "game/level/counter/GlassesArea.h"
#include "game/level/hud/TopBar.h"
#include "game/level/hud/VOText.h"
#include "game/level/popups/AskPopup.h"
#include "game/level/popups/BoosterBuyPopup.h"
#include "game/level/popups/ExitMapPopUp.h"
#include "game/level/popups/LivesPopUp.h"
#include "game/level/popups/LosePopUp.h"
#include "game/level/popups/OutOfMovesPopUp.h"
#include "game/level/popups/PausePopUp.h"
#include "game/level/popups/PowerBuyPopup.h"
#include "game/level/popups/WinPopUp.h"
#include "game/level/tutorial/TutorialScripts.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/IAPManager.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

const std::string InGameScene::kLayoutFile = "publish/ingameUI.json";
const std::string InGameScene::kBoosterBuyLayout = "publish/boosterTut_popUp.json";
const std::string InGameScene::kPowerBuyLayout = "publish/selectPowerup_PopUp.json";
const std::string InGameScene::kEndLayout = "publish/preGame_popUp.json";
const std::string InGameScene::kOutOfMovesLayout = "publish/outOfMoves_popUp.json";
const std::string InGameScene::kPauseLayout = "publish/paused_popUp.json";
const std::string InGameScene::kExitLayout = "publish/exitToMap_popUp.json";
const std::string InGameScene::kLivesLayout = "publish/lives_popUp.json";
const std::string InGameScene::kAskLayout = "publish/invite_popUp.json";

namespace {

// The same id as BoosterBar::kPowerPlay; the two must change together.
constexpr int kPowerPlayBooster = 5003;
constexpr int kMilkshakeMode = 1;
constexpr float kPowerUpTitleWidth = 480.0f;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

const LevelXMLReader& level() {
    return *LevelXMLReader::getInstance();
}

void post(const std::string& name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

// The area's customers, their balloons and effects stop and go with it.
void pauseTree(engine::Node* node) {
    node->pause();
    for (engine::Node* child : node->getChildren())
        pauseTree(child);
}

// Resumes without asking: a node that was already paused on its own before pauseTree ran is set
// going too.
void resumeTree(engine::Node* node) {
    node->resume();
    for (engine::Node* child : node->getChildren())
        resumeTree(child);
}

// The sender must pass a std::string. The pointer belongs to the event, so a handler that needs
// the text later has to copy it.
const std::string* textOf(engine::EventCustom* event) {
    return event ? static_cast<const std::string*>(event->getUserData()) : nullptr;
}

}  // namespace

engine::Scene* InGameScene::createScene() {
    InGameScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

InGameScene* InGameScene::create() {
    return engine::createAndInit<InGameScene>();
}

InGameScene::InGameScene() = default;

// Handlers and delayed actions capture the scene, so updates, listeners and clock actions are
// dropped before the children are torn down. Nothing raised during the teardown can then call into
// a half-destroyed scene.
InGameScene::~InGameScene() {
    unscheduleUpdate();
    listeners_.clear();
    clock_.getActionManager()->removeAllActions();
    if (voText_) voText_->removeFromParent();
    removeAllChildren();
    game()->resetGame();
}

// Builds a popup at most once, so callers may call it before every show. When the layout is
// missing or createWithUI gives null, the pointer stays empty, which is why callers test it before
// use, and the next call tries again. The owner arguments are handed on to createWithUI; some
// popups take none.
template <typename Popup, typename... Owner>
void InGameScene::makePopup(engine::RefPtr<Popup>& popup, const std::string& file, Owner*... owner) {
    if (popup) return;
    engine::Node* layout = engine::ui::LayoutReader::createNodeWithSceneFile(file);
    if (!layout) {
        engine::log("InGameScene: no layout '%s', its popup is left out", file.c_str());
        return;
    }
    popup = Popup::createWithUI(layout, owner...);
    if (!popup) return;
    root_->addChild(popup.get(), kPopupZ);
}

// Fails only for an unplayable level, a layout without its board node or a board that cannot be
// built. Any other missing part is left null, and the rest of the scene tests for that.
bool InGameScene::init() {
    if (!Layer::init()) return false;
    const LevelXMLReader& current = level();
    if (!current.isPlayable()) {
        engine::log("InGameScene: level %d cannot be played", current.level);
        return false;
    }
    clockTarget_ = engine::Node::create();
    gameUtils::ResolutionUtils::getInstance()->fixPosition(this);

    root_ = engine::ui::LayoutReader::createNodeWithSceneFile(kLayoutFile);
    engine::Node* boardNode = root_ ? root_->getChildByTag(kBoardTag) : nullptr;
    if (!boardNode) {
        engine::log("InGameScene: '%s' has no board node %d", kLayoutFile.c_str(), kBoardTag);
        return false;
    }
    addChild(root_.get());
    // Made before the board and the booster bar, since both are handed this node.
    clips_ = engine::Node::create();
    root_->addChild(clips_.get(), kClipsZ);
    showBackground();

    topBar_ = TopBar::createWithUI(root_->getChildByTag(kTopBarTag));
    board_ = FoodBoard::createWithUI(boardNode, this, clips_.get());
    if (!board_) {
        engine::log("InGameScene: the board of level %d could not be built", current.level);
        return false;
    }
    // Exactly one kind of area is made and the other pointer stays null, so later code tests each
    // before using it.
    if (current.gameMode == kMilkshakeMode) {
        configGlassesArea();
    } else {
        configCustomerArea();
    }

    // The store lists its products while the level starts, so its prices are there for the popups.
    managers::IAPManager::getInstance();
    // The buy popups must exist before the booster bar is linked, because it takes plain pointers
    // to them.
    makePopup(boosterBuyPopup_, kBoosterBuyLayout, root_.get());
    makePopup(powerBuyPopup_, kPowerBuyLayout, root_.get());
    voText_ = VOText::create();
    if (voText_) root_->addChild(voText_.get(), kVoiceCaptionsZ);

    const int orders = static_cast<int>(current.gameMode == kMilkshakeMode ? current.glasses.size()
                                                                           : current.customers.size());
    game()->setGameData(current.moves, orders);

    engine::Node* buttons = root_->getChildByTag(kBoosterButtonsTag);
    if (buttons) root_->reorderChild(buttons, kBoosterButtonsZ);
    boosterBar_ = BoosterBar::createWithUI(root_->getChildByTag(kBoosterBarTag), buttons);
    if (boosterBar_) {
        // All links are set before initilizeButtons, which relies on them. One of the two areas is
        // null here, and so is a popup whose layout failed to load.
        boosterBar_->setBoosterBuyPopup(boosterBuyPopup_.get());
        boosterBar_->setPowerBuyPopup(powerBuyPopup_.get());
        boosterBar_->setClipsContainer(clips_.get());
        boosterBar_->setCustomerArea(customerArea_.get());
        boosterBar_->setGlassesArea(glassesArea_.get());
        boosterBar_->setFoodBoard(board_.get());
        boosterBar_->initilizeButtons();
        boosterBar_->updateBoostersCounters();
    }

    powerUpPanel_ = root_->getChildByTag(kPowerUpPanelTag);
    if (powerUpPanel_) {
        powerUpPanel_->setVisible(false);
        auto* title = dynamic_cast<engine::ui::TextBMFont*>(
            engine::ui::Helper::seekWidgetByName(powerUpPanel_, "placePowerupTile_title"));
        if (title) {
            title->setString(LocalizedString::getString("SELECT_POWERUP_SUBTITLE"));
            LocalizedString::adjustsLabelToFitWidth(title, kPowerUpTitleWidth, false);
        }
    }

    // Subscribed before the top bar starts and the first frame runs, so whatever is raised from
    // here on finds its handler.
    listenToEvents();

    if (topBar_) topBar_->start();
    scheduleUpdate();
    playMusic();

    auto* manager = game();
    // The level opens with input off; until it is turned on, the pauseGame handler ignores
    // requests.
    manager->inputEnabled = false;
    managers::DataManager::getInstance()->getMe()->setLastRetryTime(current.level);
    auto* analytics = managers::EventManager::getInstance();
    analytics->showInter(analytics->names.levelStart);
    configTutorial();
    manager->inLevel = true;
    powerUpCount_ = 0;
    maxPowerUps_ = GameXMLReader::getInstance()->getBooster(kPowerPlayBooster).maxUses;
    analytics->triggerMissionStart(std::to_string(current.level), false);
    return true;
}

// Stores the handler by name and registers a listener that calls it through a reference to its
// slot. Listening twice to one name replaces the handler in that slot, so the earlier listener
// would call the new one too.
void InGameScene::listen(const std::string& name, Handler handler) {
    Handler& slot = handlers_[name];
    slot = std::move(handler);
    // The listener calls its handler straight: the table's entries stay where they are.
    listeners_.addWithNode(this, name, [this, &slot](engine::EventCustom* event) {
        // A handler may lead to the scene being let go, so this reference keeps it alive until the
        // handler returns.
        engine::RefPtr<InGameScene> keep(this);
        slot(event);
    });
}

// Shows one of the six restaurant backgrounds and hides the others. If any step of the lookup
// fails, it logs and leaves the layout as it was.
void InGameScene::showBackground() {
    engine::Node* holder = root_->getChildByTag(kAreaHolderTag);
    engine::Node* background = holder ? holder->getChildByTag(kBackgroundHolderTag) : nullptr;
    engine::Node* component = background ? engine::ui::LayoutReader::getGUIComponent(background) : nullptr;
    if (!component) {
        engine::log("InGameScene: '%s' has no background holder %d", kLayoutFile.c_str(),
                    kBackgroundHolderTag);
        return;
    }
    const int shown = backgroundWidgetFor(level().bkgrd);
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "restoBg_" + std::to_string(n);
        if (engine::Node* widget = engine::ui::Helper::seekWidgetByName(component, name))
            widget->setVisible(n == shown);
    }
}

// Backgrounds 0 to 3 give widgets 1 to 4. Background 4 would give 5, which is stepped over to 6,
// so restoBg_5 is never picked.
int InGameScene::backgroundWidgetFor(int bkgrd) {
    const int n = bkgrd + 1;
    return n > 4 ? n + 1 : n;
}

// The track number is one above the background: 1 plays music_ingame02. Background 0 and any value
// outside 1 to 4 fall back to the first track.
std::string InGameScene::musicForBackground(int bkgrd) {
    switch (bkgrd) {
        case 1:
            return "audio/music_ingame02.mp3";
        case 2:
            return "audio/music_ingame03.mp3";
        case 3:
            return "audio/music_ingame04.mp3";
        case 4:
            return "audio/music_ingame05.mp3";
        default:
            return "audio/music_ingame01.mp3";
    }
}

void InGameScene::playMusic() {
    gameUtils::SoundUtils::playMusic(musicForBackground(level().bkgrd), true);
}

// Shared by both kinds of area; the setter comes in as a member pointer because the two classes
// name theirs differently. The records are passed by reference from the level reader, and the
// glasses area keeps pointers into them, so they must stay in place while the area lives. Records
// and products have to be set before startWaves.
template <typename Area, typename Records>
Area* InGameScene::placeArea(Records& records, void (Area::*setRecords)(Records&)) {
    Area* area = Area::create();
    if (!area) return nullptr;
    area->setPosition(kAreaX, kAreaY);
    LevelXMLReader* current = LevelXMLReader::getInstance();
    (area->*setRecords)(records);
    area->setAvailableProductList(current->products);
    area->startWaves(current->random);
    engine::Node* holder = root_->getChildByTag(kAreaHolderTag);
    (holder ? holder : root_.get())->addChild(area, kAreaZ);
    return area;
}

void InGameScene::configCustomerArea() {
    customerArea_ = placeArea(LevelXMLReader::getInstance()->customers, &CustomerArea::setCustomerList);
}

void InGameScene::configGlassesArea() {
    glassesArea_ = placeArea(LevelXMLReader::getInstance()->glasses, &GlassesArea::setGlassesList);
}

// An empty result means the level has no tutorial. Level 63 has one only until its magic food has
// been awarded.
std::string InGameScene::tutorialForLevel(int levelNumber, bool magicFoodTaken) {
    switch (levelNumber) {
        case 1:
            return "Tutorial1";
        case 2:
            return "Tutorial5";
        case 3:
            return "Tutorial2";
        case 8:
            return "Tutorial3";
        case 42:
            return "Tutorial7";
        case 63:
            return magicFoodTaken ? "" : "Tutorial8";
        default:
            return "";
    }
}

void InGameScene::configTutorial() {
    const int number = level().level;
    // The user data is asked only for level 63, the one level where the answer matters.
    const bool taken =
        number == 63 && managers::DataManager::getInstance()->getMe()->getLevelMagicFood(number);
    const std::string script = tutorialForLevel(number, taken);
    if (script.empty()) return;
    tutorial_ = ScriptedTutorial::create(script);
    if (!tutorial_) return;
    // Everything the script works on is set before start. customerArea_ is null on a milkshake
    // level.
    tutorial_->setParent(root_.get());
    tutorial_->setFoodBoard(board_.get());
    tutorial_->setCustomerArea(customerArea_.get());
    tutorial_->setZOrder(kTutorialZ);
    tutorial_->start();
}

void InGameScene::update(float dt) {
    // Something run below may release the scene, so it is held until the frame is done.
    engine::RefPtr<InGameScene> keep(this);
    // Only clock_ and the pause popup advance in every state. The other popups in the block below
    // stand still while the level is paused, which is why runForEndPopup resumes the level before
    // an end popup is shown.
    clock_.update(dt);
    if (pausePopUp_) pausePopUp_->update(dt);
    if (state_ == RUNNING) {
        if (board_) board_->update(dt);
        if (customerArea_) customerArea_->update(dt);
        if (glassesArea_) glassesArea_->update(dt);
        if (topBar_) topBar_->update(dt);
        if (outOfMovesPopUp_) outOfMovesPopUp_->update(dt);
        if (losePopUp_) losePopUp_->update(dt);
        if (winPopUp_) winPopUp_->update(dt);
        if (exitMapPopUp_) exitMapPopUp_->update(dt);
        if (askPopup_) askPopup_->update(dt);
        if (tutorial_) tutorial_->update(dt);
        if (boosterBar_) boosterBar_->update(dt);
    }
    // The lives clock asks the device for the time: only when a popup shows it.
    if (!livesPopUp_ && !pausePopUp_) return;
    // One reading of the clock a frame; the timer's text is made again only when its second changes.
    UserData* me = managers::DataManager::getInstance()->getMe();
    const UserData::LivesNow now = me->getLivesNow();
    // A negative time left is shown as zero.
    const int seconds = std::max(now.secondsNextLive, 0);
    if (seconds != livesClockSeconds_) {
        livesClockSeconds_ = seconds;
        livesClockText_ = gameUtils::StringUtils::formatIntToTime(seconds);
    }
    const bool full = now.lives == me->getMaxLives();
    if (livesPopUp_) livesPopUp_->setData(now.lives, livesClockText_, full);
    if (pausePopUp_) pausePopUp_->setData(now.lives, livesClockText_, full);
}

// Hands an event straight to the handler stored under its name; a name without a handler is
// ignored.
void InGameScene::onEvent(engine::EventCustom* event) {
    engine::RefPtr<InGameScene> keep(this);
    auto handler = handlers_.find(event->getEventName());
    if (handler != handlers_.end()) handler->second(event);
}

// The table of everything the level reacts to. Optional parts are tested inside each handler,
// because a popup may be made, or an offer answered, long after this runs.
void InGameScene::listenToEvents() {
    const managers::GameEventNames& names = game()->names;
    const managers::DataEventNames& dataNames = managers::DataManager::getInstance()->names;
    using Event = engine::EventCustom;
    const auto setCoins = [this](bool withSound) {
        return [this, withSound](Event*) {
            if (topBar_) topBar_->setCoinsLabel(withSound);
        };
    };
    const auto updateBoosters = [this](Event*) {
        if (boosterBar_) boosterBar_->updateBoostersCounters();
    };
    listen(names.gameManagerEnd, [this](Event*) { endGame(); });
    listen(names.gameManagerEndCustomerLeft, [this](Event*) { endGameCustomer(); });
    listen(names.showYouLosePopUpAnimation, [this](Event*) { endGameYouLose(); });
    listen(names.gameManagerSetMoves, [this](Event* event) {
        if (topBar_) topBar_->setMoves(false);
        if (boosterBar_) boosterBar_->moveDone(event);
        if (customerArea_) {
            customerArea_->moveDone(event);
        } else if (glassesArea_) {
            glassesArea_->moveDone(event);
        }
        if (tutorial_) tutorial_->moveDone(event);
    });
    listen(names.consumeIngredient, [this](Event* event) {
        if (glassesArea_) glassesArea_->consumeIngredient(event);
    });
    // board_ is used without a test here and below, since init fails when there is no board.
    listen(names.activeBlender, [this](Event* event) { board_->activeBlender(event); });
    listen(names.activePowerUp, [this](Event* event) {
        // The id travels as a pointer to int; an event without one is dropped.
        if (const auto* id = static_cast<const int*>(event->getUserData())) onActivePowerUp(*id);
    });
    listen(names.endActivePowerUp, [this](Event*) {
        board_->getHints()->restart();
        if (powerUpPanel_) powerUpPanel_->setVisible(false);
    });
    listen(names.gameManagerSetMovesKitChen, [this](Event*) {
        if (topBar_) topBar_->setMovesKF();
    });
    listen(names.gameManagerSetCoins, setCoins(false));
    listen(names.gameManagerSetCoinsWithSound, setCoins(true));
    listen(names.gameManagerSetGoal, [this](Event*) {
        if (topBar_) topBar_->setGoalLabel();
    });
    listen(names.gameManagerSetClients, [this](Event*) {
        if (topBar_) topBar_->setClientLabel();
    });
    listen(names.gameManagerCheckStars, [this](Event*) {
        if (topBar_) topBar_->checkStartsByMoney();
    });
    // Heard, with nothing for the scene to do.
    listen(names.kitchenFeverState, [](Event*) {});
    listen(names.levelComplete, [this](Event*) {
        if (topBar_) topBar_->playLevelComplete();
    });
    // The level is marked ended before the closing combos start, so no booster tap or pause
    // request gets in while they play.
    listen(names.finishTilesFunction, [this](Event*) {
        markEnded();
        board_->onStartClearCombos();
    });
    listen(names.levelReadyGo, [this](Event*) {
        if (topBar_) topBar_->playReadyGo();
    });
    // Refused while input is off or once the level has ended, so the pause menu cannot cover an
    // ending.
    listen(names.pauseGame, [this](Event*) {
        if (!game()->inputEnabled || ended_) return;
        if (topBar_) topBar_->pauseEnable(false);
        onPauseGame();
    });
    // Swaps the pause popup for the exit one. pauseDepth_ is left alone, so the level stays
    // paused, and pauseGameReturn swaps back in the same way.
    listen(names.pauseGameEnd, [this](Event*) {
        if (pausePopUp_) pausePopUp_->hidden();
        if (exitMapPopUp_) exitMapPopUp_->show();
    });
    listen(names.pauseGameReturn, [this](Event*) {
        if (exitMapPopUp_) exitMapPopUp_->hidden();
        makePausePopup();
        if (pausePopUp_) pausePopUp_->show();
    });
    listen(names.unpauseGame, [this](Event*) {
        onResumeGame();
        // The pause button comes back only if the level has not ended in the meantime.
        if (topBar_) topBar_->pauseEnable(!ended_);
    });
    listen(names.totalPauseGame, [this](Event*) { onPause(); });
    listen(names.totalUnPauseGame, [this](Event*) { onResume(); });
    listen(names.activateLivesMap, [this](Event* event) {
        makePopup(livesPopUp_, kLivesLayout, root_.get());
        const std::string* mode = textOf(event);
        if (livesPopUp_) livesPopUp_->show(mode ? *mode : std::string());
    });
    listen(names.addMoreMoves, [this](Event*) { onAddMoreMoves(); });
    listen(names.openInvite, [](Event*) { managers::FBManager::getInstance()->sendAllInvite(); });
    listen(names.openAsk, [this](Event* event) {
        // Input stops at once, although the popup comes only after kAskDelay. The reason is copied
        // because the event's string may be gone by then. The delay runs on clock_, so it passes
        // even while the level is paused.
        game()->inputEnabled = false;
        const std::string* reason = textOf(event);
        askReason_ = reason ? *reason : std::string();
        clock_.run(engine::Sequence::create(engine::DelayTime::create(kAskDelay),
                                            engine::CallFunc::create([this]() { ClickOpenAsk(); }), nullptr),
                   clockTarget_.get());
    });
    listen(names.showVOTexts, [this](Event* event) {
        if (const std::string* text = textOf(event); text && voText_) voText_->showVOText(*text);
    });
    listen(dataNames.booster_change, updateBoosters);
    listen(dataNames.powers_change, updateBoosters);
    listen(names.didEnterBakcground, [this](Event*) { board_->getHandling()->onDesactiveApp(); });
    listen(names.willEnterForeground, [this](Event*) { board_->getHandling()->onActiveApp(); });
    listen(board::eventNames().noMoreMoves, [this](Event*) { onNoMoreMoves(); });
}

// Does nothing if the level is already ending, so a stuck board cannot end it twice.
void InGameScene::onNoMoreMoves() {
    auto* manager = game();
    if (ended_ || manager->isGameEnd()) return;
    // A board that cannot offer a move ends the level as if its moves had run out.
    manager->addMoves(-manager->actualMoves());
    if (topBar_) topBar_->setMoves(false);
    manager->endGame();
}

// An id of -1 disarms the current power-up and hides the panel. Any other id is armed only while
// the board's count is below the limit.
void InGameScene::onActivePowerUp(int id) {
    HandlingChain* handling = board_->getHandling();
    if (id == -1) {
        handling->setPowerUp(-1);
        if (powerUpPanel_) powerUpPanel_->setVisible(false);
        return;
    }
    powerUpCount_ = board_->checkCombos();
    // With a maxUses of 3, a count of 2 still arms the power-up and a count of 3 is refused. A
    // refusal leaves the handling as it was.
    if (powerUpCount_ >= maxPowerUps_) {
        managers::DataManager::getInstance()->showMaxPowerUps();
        return;
    }
    handling->setPowerUp(id);
    if (powerUpPanel_) powerUpPanel_->setVisible(true);
    // Counted only once the power-up is armed.
    AchManager* achievements = AchManager::getInstance();
    achievements->addPropertyValue("usebooster_powerplay_1", 1, true);
    achievements->addPropertyValue("prp_usebooster_ingame_powerplay_1", 1, false);
    achievements->checkAchievements();
}

void InGameScene::onAddMoreMoves() {
    // Moves are granted only to the offer that waits for them (it then slides out).
    if (!outOfMovesPopUp_ || !outOfMovesPopUp_->acceptExtraMoves()) {
        engine::log("InGameScene: \"addMoreMoves\" without the out-of-moves offer waiting; ignored");
        return;
    }
    game()->addMoves(kMoreMoves);
    if (topBar_) topBar_->setMoves(false);
    // Undoes what the ending set: the board takes moves again, and the pause button and boosters
    // work. Clearing endHandled_ matters most, since without it endGame would return early the
    // next time the moves run out.
    board_->getHandling()->unlock();
    ended_ = false;
    endHandled_ = false;
    if (topBar_) topBar_->pauseEnable(true);
    if (boosterBar_) boosterBar_->setEnabled(true);
}

void InGameScene::ClickOpenAsk() {
    makePopup(askPopup_, kAskLayout, root_.get());
    if (askPopup_) askPopup_->show(askReason_);
}

// Only sets flags and switches, so it may run several times in one ending. It does not show that
// endGame has run, because finishTilesFunction marks the level ended too; endHandled_ records that
// separately.
void InGameScene::markEnded() {
    ended_ = true;
    if (topBar_) topBar_->pauseEnable(false);
    if (boosterBar_) boosterBar_->setEnabled(false);
}

// Makes sure the level runs, because the end popups advance only then. Nested pauses are cut to
// one before resuming: a depth of 3 becomes 1, then 0. At depth 0 onResume does nothing.
void InGameScene::runForEndPopup() {
    if (pausePopUp_ && pausePopUp_->isShown()) pausePopUp_->hidden();
    if (pauseDepth_ > 1) pauseDepth_ = 1;
    onResume();
}

// Acts once per ending, however often the event arrives. A win shows its popup at once, while a
// loss waits kLoseDelay before endGameLose chooses what to show.
void InGameScene::endGame() {
    if (endHandled_) return;
    endHandled_ = true;
    markEnded();
    if (game()->isGameWin()) {
        makePopup(winPopUp_, kEndLayout);
        runForEndPopup();
        if (winPopUp_) winPopUp_->show();
        post(game()->names.disableBoard);
        auto* ads = managers::EventManager::getInstance();
        ads->showInter(ads->names.levelComplete);
        return;
    }
    root_->runAction(engine::Sequence::create(engine::DelayTime::create(kLoseDelay),
                                              engine::CallFunc::create([this]() { endGameLose(); }),
                                              nullptr));
}

// Moves left over mean the level was lost for another reason, so the lose popup comes directly.
// With none left, extra moves are offered only if customers can still be served and orders remain:
// 8 of 10 gives the offer, 10 of 10 the lose popup.
void InGameScene::endGameLose() {
    auto* manager = game();
    if (manager->actualMoves() > 0) {
        endGameYouLose();
    } else if (manager->canServeCustomers() && manager->actualOrders() < manager->allCustomers()) {
        makePopup(outOfMovesPopUp_, kOutOfMovesLayout);
        runForEndPopup();
        if (outOfMovesPopUp_) outOfMovesPopUp_->show();
    } else {
        endGameYouLose();
    }
    auto* ads = managers::EventManager::getInstance();
    ads->showInter(ads->names.gameOver);
}

// Reached from endGameLose and from the showYouLosePopUpAnimation event, so loseShown_ lets only
// the first of them open the popup.
void InGameScene::endGameYouLose() {
    if (loseShown_) return;
    loseShown_ = true;
    markEnded();
    // Loads the same layout file as the win popup, but builds a separate copy of it.
    makePopup(losePopUp_, kEndLayout);
    runForEndPopup();
    if (losePopUp_) losePopUp_->show();
}

// Closes the level and plays the notice, but opens no popup; endGameYouLose does that when
// showYouLosePopUpAnimation arrives.
void InGameScene::endGameCustomer() {
    markEnded();
    post(game()->names.disableBoard);
    if (topBar_) topBar_->playCustomerLeft();
}

// Only the first hold stops the level; later ones just deepen the count. With the pause menu and a
// buy popup both holding, the depth is 2 and one release still leaves the level paused.
void InGameScene::onPause() {
    if (++pauseDepth_ > 1) return;
    if (customerArea_) {
        customerArea_->setSwipeEnabled(false);
        pauseTree(customerArea_.get());
    }
    board_->getHandling()->lock();
    state_ = PAUSED;
}

// An unmatched resume is ignored, so the depth cannot fall below zero. The level starts again only
// when the last hold is released.
void InGameScene::onResume() {
    if (pauseDepth_ == 0) return;
    if (--pauseDepth_ > 0) return;
    if (customerArea_) {
        customerArea_->setSwipeEnabled(true);
        resumeTree(customerArea_.get());
    }
    board_->getHandling()->unlock();
    state_ = RUNNING;
}

// Releases the pause menu's single hold; if something else holds the level too, it stays paused.
void InGameScene::onResumeGame() {
    if (pausePopUp_ && pausePopUp_->isShown()) pausePopUp_->hidden();
    onResume();
}

// Both are made together because the pauseGameEnd handler shows the exit popup without creating
// it.
void InGameScene::makePausePopup() {
    makePopup(pausePopUp_, kPauseLayout);
    makePopup(exitMapPopUp_, kExitLayout);
}

void InGameScene::onPauseGame() {
    makePausePopup();
    if (pausePopUp_) pausePopUp_->show();
    onPause();
}
