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
#include "game/app/ResolutionUtils.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/board/HintTiles.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/frontend/AskPopup.h"
#include "game/frontend/LivesPopUp.h"
#include "game/level/BoosterBar.h"
#include "game/level/BoosterBuyPopup.h"
#include "game/level/CustomerArea.h"
#include "game/level/ExitMapPopUp.h"
#include "game/level/GlassesArea.h"
#include "game/level/LosePopUp.h"
#include "game/level/OutOfMovesPopUp.h"
#include "game/level/PausePopUp.h"
#include "game/level/PowerBuyPopup.h"
#include "game/level/TopBar.h"
#include "game/level/Tutorial.h"
#include "game/level/VOText.h"
#include "game/level/WinPopUp.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/utils/LocalizedString.h"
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

void resumeTree(engine::Node* node) {
    node->resume();
    for (engine::Node* child : node->getChildren())
        resumeTree(child);
}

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

InGameScene::~InGameScene() {
    unscheduleUpdate();
    auto* dispatcher = getEventDispatcher();
    for (auto* listener : listeners_) {
        dispatcher->removeEventListener(listener);
        listener->release();
    }
    listeners_.clear();
    if (actionManager_) actionManager_->removeAllActions();
    engine::safeRelease(tutorial_);
    engine::safeRelease(boosterBar_);
    engine::safeRelease(board_);
    engine::safeRelease(topBar_);
    engine::safeRelease(pausePopUp_);
    engine::safeRelease(exitMapPopUp_);
    engine::safeRelease(winPopUp_);
    engine::safeRelease(losePopUp_);
    engine::safeRelease(outOfMovesPopUp_);
    engine::safeRelease(livesPopUp_);
    engine::safeRelease(askPopup_);
    engine::safeRelease(boosterBuyPopup_);
    engine::safeRelease(powerBuyPopup_);
    engine::safeRelease(customerArea_);
    engine::safeRelease(glassesArea_);
    if (voText_) voText_->removeFromParent();
    engine::safeRelease(voText_);
    removeAllChildren();
    engine::safeRelease(clips_);
    engine::safeRelease(root_);
    engine::safeRelease(clockTarget_);
    engine::safeRelease(actionManager_);
    engine::safeRelease(scheduler_);
    game()->resetGame();
}

template <typename Popup, typename... Owner>
void InGameScene::makePopup(Popup*& popup, const std::string& file, Owner*... owner) {
    if (popup) return;
    engine::Node* layout = engine::ui::LayoutReader::createNodeWithSceneFile(file);
    if (!layout) {
        engine::log("InGameScene: no layout '%s', its popup is left out", file.c_str());
        return;
    }
    popup = Popup::createWithUI(layout, owner...);
    if (!popup) return;
    popup->retain();
    root_->addChild(popup, kPopupZ);
}

bool InGameScene::init() {
    if (!Layer::init()) return false;
    const LevelXMLReader& current = level();
    if (!current.isPlayable()) {
        engine::log("InGameScene: level %d cannot be played", current.level);
        return false;
    }
    scheduler_ = new engine::Scheduler();
    actionManager_ = new engine::ActionManager();
    scheduler_->scheduleUpdate(actionManager_, 0, false);
    clockTarget_ = engine::Node::create();
    clockTarget_->retain();
    gameUtils::ResolutionUtils::getInstance()->fixPosition(this);

    root_ = engine::ui::LayoutReader::createNodeWithSceneFile(kLayoutFile);
    engine::safeRetain(root_);
    engine::Node* boardNode = root_ ? root_->getChildByTag(kBoardTag) : nullptr;
    if (!boardNode) {
        engine::log("InGameScene: '%s' has no board node %d", kLayoutFile.c_str(), kBoardTag);
        return false;
    }
    addChild(root_);
    clips_ = engine::Node::create();
    clips_->retain();
    root_->addChild(clips_, kClipsZ);
    showBackground();

    topBar_ = TopBar::createWithUI(root_->getChildByTag(kTopBarTag));
    engine::safeRetain(topBar_);
    board_ = FoodBoard::createWithUI(boardNode, this, clips_);
    if (!board_) {
        engine::log("InGameScene: the board of level %d could not be built", current.level);
        return false;
    }
    board_->retain();
    if (current.gameMode == kMilkshakeMode) {
        configGlassesArea();
    } else {
        configCustomerArea();
    }

    makePopup(boosterBuyPopup_, kBoosterBuyLayout, root_);
    makePopup(powerBuyPopup_, kPowerBuyLayout, root_);
    voText_ = VOText::create();
    engine::safeRetain(voText_);
    if (voText_) root_->addChild(voText_, kVoiceCaptionsZ);

    const int orders = static_cast<int>(current.gameMode == kMilkshakeMode ? current.glasses.size()
                                                                           : current.customers.size());
    game()->setGameData(current.moves, orders);

    engine::Node* buttons = root_->getChildByTag(kBoosterButtonsTag);
    if (buttons) root_->reorderChild(buttons, kBoosterButtonsZ);
    boosterBar_ = BoosterBar::createWithUI(root_->getChildByTag(kBoosterBarTag), buttons);
    if (boosterBar_) {
        boosterBar_->retain();
        boosterBar_->setBoosterBuyPopup(boosterBuyPopup_);
        boosterBar_->setPowerBuyPopup(powerBuyPopup_);
        boosterBar_->setClipsContainer(clips_);
        boosterBar_->setCustomerArea(customerArea_);
        boosterBar_->setGlassesArea(glassesArea_);
        boosterBar_->setFoodBoard(board_);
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

    const managers::GameEventNames& names = game()->names;
    const managers::DataEventNames& dataNames = managers::DataManager::getInstance()->names;
    for (const std::string* name : {&names.gameManagerEnd,
                                    &names.gameManagerEndCustomerLeft,
                                    &names.showYouLosePopUpAnimation,
                                    &names.gameManagerSetMoves,
                                    &names.consumeIngredient,
                                    &names.activeBlender,
                                    &names.activePowerUp,
                                    &names.endActivePowerUp,
                                    &names.gameManagerSetMovesKitChen,
                                    &names.gameManagerSetCoins,
                                    &names.gameManagerSetCoinsWithSound,
                                    &names.gameManagerSetGoal,
                                    &names.gameManagerSetClients,
                                    &names.gameManagerCheckStars,
                                    &names.kitchenFeverState,
                                    &names.levelComplete,
                                    &names.finishTilesFunction,
                                    &names.levelReadyGo,
                                    &names.pauseGame,
                                    &names.pauseGameEnd,
                                    &names.pauseGameReturn,
                                    &names.unpauseGame,
                                    &names.totalPauseGame,
                                    &names.totalUnPauseGame,
                                    &names.activateLivesMap,
                                    &names.addMoreMoves,
                                    &names.openInvite,
                                    &names.openAsk,
                                    &names.showVOTexts,
                                    &dataNames.booster_change,
                                    &dataNames.powers_change,
                                    &names.didEnterBakcground,
                                    &names.willEnterForeground}) {
        listen(*name);
    }

    if (topBar_) topBar_->start();
    scheduleUpdate();
    playMusic();

    auto* manager = game();
    manager->inputEnabled = false;
    managers::DataManager::getInstance()->getMe()->setLastRetryTime(current.level);
    managers::EventManager::getInstance()->showInter("Level Start");
    configTutorial();
    manager->inLevel = true;
    powerUpCount_ = 0;
    maxPowerUps_ = GameXMLReader::getInstance()->getBooster(kPowerPlayBooster).maxUses;
    managers::EventManager::getInstance()->triggerMissionStart(std::to_string(current.level), false);
    return true;
}

void InGameScene::listen(const std::string& name) {
    auto* listener =
        engine::EventListenerCustom::create(name, [this](engine::EventCustom* event) { onEvent(event); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    listener->retain();
    listeners_.push_back(listener);
}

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

int InGameScene::backgroundWidgetFor(int bkgrd) {
    const int n = bkgrd + 1;
    return n > 4 ? n + 1 : n;
}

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

template <typename Area, typename Records>
Area* InGameScene::placeArea(Records& records, void (Area::*setRecords)(Records&)) {
    Area* area = Area::create();
    if (!area) return nullptr;
    area->retain();
    area->setPosition(kAreaX, kAreaY);
    LevelXMLReader* current = LevelXMLReader::getInstance();
    (area->*setRecords)(records);
    area->setAvailableProductList(current->products);
    area->startWaves(current->random);
    engine::Node* holder = root_->getChildByTag(kAreaHolderTag);
    (holder ? holder : root_)->addChild(area, kAreaZ);
    return area;
}

void InGameScene::configCustomerArea() {
    customerArea_ = placeArea(LevelXMLReader::getInstance()->customers, &CustomerArea::setCustomerList);
}

void InGameScene::configGlassesArea() {
    glassesArea_ = placeArea(LevelXMLReader::getInstance()->glasses, &GlassesArea::setGlassesList);
}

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
    const bool taken =
        number == 63 && managers::DataManager::getInstance()->getMe()->getLevelMagicFood(number);
    const std::string script = tutorialForLevel(number, taken);
    if (script.empty()) return;
    tutorial_ = Tutorial::create(script);
    if (!tutorial_) return;
    tutorial_->retain();
    tutorial_->setParent(root_);
    tutorial_->setFoodBoard(board_);
    tutorial_->setCustomerArea(customerArea_);
    tutorial_->setZOrder(kTutorialZ);
    tutorial_->start();
}

void InGameScene::update(float dt) {
    engine::RefPtr<InGameScene> keep(this);
    scheduler_->update(dt);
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
    UserData* me = managers::DataManager::getInstance()->getMe();
    const int lives = me->getLives();
    const std::string clock = gameUtils::StringUtils::formatIntToTime(std::max(me->getSecondsNextLive(), 0));
    const bool full = lives == me->getMaxLives();
    if (livesPopUp_) livesPopUp_->setData(lives, clock, full);
    if (pausePopUp_) pausePopUp_->setData(lives, clock, full);
}

void InGameScene::onEvent(engine::EventCustom* event) {
    engine::RefPtr<InGameScene> keep(this);
    const std::string& name = event->getEventName();
    const managers::GameEventNames& names = game()->names;
    const managers::DataEventNames& dataNames = managers::DataManager::getInstance()->names;
    if (name == names.gameManagerSetMoves) {
        if (topBar_) topBar_->setMoves(false);
        if (boosterBar_) boosterBar_->moveDone(event);
        if (customerArea_) {
            customerArea_->moveDone(event);
        } else if (glassesArea_) {
            glassesArea_->moveDone(event);
        }
        if (tutorial_) tutorial_->moveDone(event);
    } else if (name == names.consumeIngredient) {
        if (glassesArea_) glassesArea_->consumeIngredient(event);
    } else if (name == names.activeBlender) {
        board_->activeBlender(event);
    } else if (name == names.activePowerUp) {
        if (const auto* id = static_cast<const int*>(event->getUserData())) onActivePowerUp(*id);
    } else if (name == names.endActivePowerUp) {
        board_->getHints()->restart();
        if (powerUpPanel_) powerUpPanel_->setVisible(false);
    } else if (name == names.gameManagerSetMovesKitChen) {
        if (topBar_) topBar_->setMovesKF();
    } else if (name == names.gameManagerSetCoins || name == names.gameManagerSetCoinsWithSound) {
        if (topBar_) topBar_->setCoinsLabel(name == names.gameManagerSetCoinsWithSound);
    } else if (name == names.gameManagerCheckStars) {
        if (topBar_) topBar_->checkStartsByMoney();
    } else if (name == names.gameManagerSetGoal) {
        if (topBar_) topBar_->setGoalLabel();
    } else if (name == names.gameManagerSetClients) {
        if (topBar_) topBar_->setClientLabel();
    } else if (name == names.levelComplete) {
        if (topBar_) topBar_->playLevelComplete();
    } else if (name == names.finishTilesFunction) {
        markEnded();
        board_->onStartClearCombos();
    } else if (name == names.levelReadyGo) {
        if (topBar_) topBar_->playReadyGo();
    } else if (name == names.gameManagerEnd) {
        endGame();
    } else if (name == names.gameManagerEndCustomerLeft) {
        endGameCustomer();
    } else if (name == names.showYouLosePopUpAnimation) {
        endGameYouLose();
    } else if (name == names.pauseGame) {
        if (!game()->inputEnabled || ended_) return;
        if (topBar_) topBar_->pauseEnable(false);
        onPauseGame();
    } else if (name == names.pauseGameEnd) {
        if (pausePopUp_) pausePopUp_->hidden();
        if (exitMapPopUp_) exitMapPopUp_->show();
    } else if (name == names.pauseGameReturn) {
        if (exitMapPopUp_) exitMapPopUp_->hidden();
        makePausePopup();
        if (pausePopUp_) pausePopUp_->show();
    } else if (name == names.unpauseGame) {
        onResumeGame();
        if (topBar_) topBar_->pauseEnable(!ended_);
    } else if (name == names.totalPauseGame) {
        onPause();
    } else if (name == names.totalUnPauseGame) {
        onResume();
    } else if (name == names.activateLivesMap) {
        makePopup(livesPopUp_, kLivesLayout, root_);
        const std::string* mode = textOf(event);
        if (livesPopUp_) livesPopUp_->show(mode ? *mode : std::string());
    } else if (name == names.openInvite) {
        managers::FBManager::getInstance()->sendAllInvite();
    } else if (name == names.openAsk) {
        game()->inputEnabled = false;
        const std::string* reason = textOf(event);
        askReason_ = reason ? *reason : std::string();
        auto* delay =
            engine::Sequence::create(engine::DelayTime::create(kAskDelay),
                                     engine::CallFunc::create([this]() { ClickOpenAsk(); }), nullptr);
        actionManager_->addAction(delay, clockTarget_, false);
    } else if (name == names.showVOTexts) {
        if (const std::string* text = textOf(event); text && voText_) voText_->showVOText(*text);
    } else if (name == names.addMoreMoves) {
        onAddMoreMoves();
    } else if (name == dataNames.booster_change || name == dataNames.powers_change) {
        if (boosterBar_) boosterBar_->updateBoostersCounters();
    } else if (name == names.didEnterBakcground) {
        board_->getHandling()->onDesactiveApp();
    } else if (name == names.willEnterForeground) {
        board_->getHandling()->onActiveApp();
    }
}

void InGameScene::onActivePowerUp(int id) {
    HandlingChain* handling = board_->getHandling();
    if (id == -1) {
        handling->setPowerUp(-1);
        if (powerUpPanel_) powerUpPanel_->setVisible(false);
        return;
    }
    powerUpCount_ = board_->checkCombos();
    if (powerUpCount_ >= maxPowerUps_) {
        managers::DataManager::getInstance()->showMaxPowerUps();
        return;
    }
    handling->setPowerUp(id);
    if (powerUpPanel_) powerUpPanel_->setVisible(true);
}

void InGameScene::onAddMoreMoves() {
    // Moves are granted only to the offer that waits for them (it then slides out).
    if (!outOfMovesPopUp_ || !outOfMovesPopUp_->acceptExtraMoves()) {
        engine::log("InGameScene: \"addMoreMoves\" without the out-of-moves offer waiting; ignored");
        return;
    }
    game()->addMoves(kMoreMoves);
    if (topBar_) topBar_->setMoves(false);
    board_->getHandling()->unlock();
    ended_ = false;
    endHandled_ = false;
    if (topBar_) topBar_->pauseEnable(true);
    if (boosterBar_) boosterBar_->setEnabled(true);
}

void InGameScene::ClickOpenAsk() {
    makePopup(askPopup_, kAskLayout, root_);
    if (askPopup_) askPopup_->show(askReason_);
}

void InGameScene::markEnded() {
    ended_ = true;
    if (topBar_) topBar_->pauseEnable(false);
    if (boosterBar_) boosterBar_->setEnabled(false);
}

void InGameScene::runForEndPopup() {
    if (pausePopUp_ && pausePopUp_->isShown()) pausePopUp_->hidden();
    if (pauseDepth_ > 1) pauseDepth_ = 1;
    onResume();
}

void InGameScene::endGame() {
    if (endHandled_) return;
    endHandled_ = true;
    markEnded();
    if (game()->isGameWin()) {
        makePopup(winPopUp_, kEndLayout);
        runForEndPopup();
        if (winPopUp_) winPopUp_->show();
        post(game()->names.disableBoard);
        managers::EventManager::getInstance()->showInter("Level Complete");
        return;
    }
    root_->runAction(engine::Sequence::create(engine::DelayTime::create(kLoseDelay),
                                              engine::CallFunc::create([this]() { endGameLose(); }),
                                              nullptr));
}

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
    managers::EventManager::getInstance()->showInter("Game Over");
}

void InGameScene::endGameYouLose() {
    if (loseShown_) return;
    loseShown_ = true;
    markEnded();
    makePopup(losePopUp_, kEndLayout);
    runForEndPopup();
    if (losePopUp_) losePopUp_->show();
}

void InGameScene::endGameCustomer() {
    markEnded();
    post(game()->names.disableBoard);
    if (topBar_) topBar_->playCustomerLeft();
}

void InGameScene::onPause() {
    if (++pauseDepth_ > 1) return;
    if (customerArea_) {
        customerArea_->setSwipeEnabled(false);
        pauseTree(customerArea_);
    }
    board_->getHandling()->lock();
    state_ = PAUSED;
}

void InGameScene::onResume() {
    if (pauseDepth_ == 0) return;
    if (--pauseDepth_ > 0) return;
    if (customerArea_) {
        customerArea_->setSwipeEnabled(true);
        resumeTree(customerArea_);
    }
    board_->getHandling()->unlock();
    state_ = RUNNING;
}

void InGameScene::onResumeGame() {
    if (pausePopUp_ && pausePopUp_->isShown()) pausePopUp_->hidden();
    onResume();
}

void InGameScene::makePausePopup() {
    makePopup(pausePopUp_, kPauseLayout);
    makePopup(exitMapPopUp_, kExitLayout);
}

void InGameScene::onPauseGame() {
    makePausePopup();
    if (pausePopUp_) pausePopUp_->show();
    onPause();
}
