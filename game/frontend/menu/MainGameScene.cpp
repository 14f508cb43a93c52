/*
 * Builds the main menu from its layout and runs it by custom events: a tap on play is heard in
 * onEvent, waits out a delay, and then passes through goPlay, where needed a story, and goToMap.
 * The layer owns a scheduler and an action manager that advance only from its update, so the delay
 * stands still whenever the layer is not updated. story_ also serves as state: while it is set,
 * update drives it, and its end leads to the map.
 */
#include "game/frontend/menu/MainGameScene.h"

#include "engine/base/Log.h"
#include "engine/events/EventListener.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "game/content/ResourcePaths.h"
#include "game/data/DataManager.h"
#include "game/data/GameExit.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/events/FrontEndEventNames.h"
#include "game/frontend/map/MapScene.h"
#include "game/frontend/menu/LoadingBackground.h"
#include "game/frontend/stories/Stories.h"
#include "game/services/EventManager.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"

engine::Scene* MainGameScene::createScene() {
    return engine::Scene::createWithLayer<MainGameScene>();
}

MainGameScene* MainGameScene::create() {
    return engine::createAndInit<MainGameScene>();
}

// The pending play action holds a plain `this`, so the layer's own actions are dropped before the
// members they would reach are released.
MainGameScene::~MainGameScene() {
    unscheduleUpdate();
    if (actionManager_) actionManager_->removeAllActions();
    story_.reset();
    playButton_.reset();
    moreButton_.reset();
    fbButton_.reset();
    // Removing the children stops their actions; the director's other actions may already belong to
    // the next scene, so they stay.
    removeAllChildren();
    engine::Director::getInstance()->getTextureCache()->removeTextureForKey(ResourcePaths[res::PRELOADER]);
}

bool MainGameScene::init() {
    if (!Layer::init()) return false;
    gameUtils::ResolutionUtils::getInstance()->fixPosition(this);
    scheduler_ = engine::RefPtr<engine::Scheduler>::adopt(new engine::Scheduler());
    actionManager_ = engine::RefPtr<engine::ActionManager>::adopt(new engine::ActionManager());
    // This closes the chain of clocks: update ticks scheduler_, which ticks actionManager_.
    // Without it the delay added on "onPlay" would never run out.
    scheduler_->scheduleUpdate(actionManager_.get(), 0, false);

    LoadingBackground::addPicture(this);
    layout_ = engine::ui::LayoutReader::createNodeWithSceneFile(kLayout);
    if (!layout_) return false;
    addChild(layout_);
    engine::Node* buttons = layout_->getChildByTag(TAG_BUTTONS);
    if (!buttons) {
        engine::log("MainGameScene: %s has no part %d", kLayout, TAG_BUTTONS);
        return false;
    }
    // The buttons look up their widgets under the same part. onEvent uses all three without a
    // check, so a single missing one makes init fail.
    playButton_ = MainPlayButton::createWithUI(buttons);
    moreButton_ = MainMoreButton::createWithUI(buttons);
    fbButton_ = MainFBButton::createWithUI(buttons);
    if (!playButton_ || !moreButton_ || !fbButton_) return false;

    gameUtils::SoundUtils::playMusic(ResourcePaths[res::MUSIC_MAP], true);
    managers::EventManager::getInstance()->showInter("Main Menu");
    auto* backend = playeriosession::SessionPlayerIO::getInstance();
    if (backend->isNeedsUpdate()) backend->showNeedsUpdate(layout_);

    // One handler serves the three names, and onEvent tells them apart. It is registered after the
    // buttons exist because an event may reach them at once.
    auto handler = [this](engine::EventCustom* event) { onEvent(event); };
    listeners_.addWithNode(this, frontend::eventNames().onPlay, handler);
    listeners_.addWithNode(this, frontend::eventNames().onConnect, handler);
    listeners_.addWithNode(this, managers::GameManager::getInstance()->names.backButton, handler);
    scheduleUpdate();

    managers::EventManager::getInstance()->triggerGameStartedEvent();
    managers::EventManager::getInstance()->triggerAttributionAndroid();
    return true;
}

void MainGameScene::onEvent(engine::EventCustom* event) {
    const std::string& name = event->getEventName();
    if (name == frontend::eventNames().onPlay) {
        // The delay runs on the layer's own action manager, with this layer as target and not
        // paused. The play button has already disabled itself in its click, so only the other two
        // are disabled here.
        actionManager_->addAction(
            engine::Sequence::create(engine::DelayTime::create(kPlayDelay),
                                     engine::CallFunc::create([this] { goPlay(nullptr); })),
            this, false);
        gameUtils::SoundUtils::playClickEffect();
        moreButton_->deactivate();
        fbButton_->deactivate();
    } else if (name == frontend::eventNames().onConnect) {
        // Play stays disabled during the login; the play button's own login listeners enable it
        // again.
        playButton_->activate(false);
    } else if (name == managers::GameManager::getInstance()->names.backButton) {
        GameExit::quit();
    }
}

void MainGameScene::goPlay(engine::Ref* /*sender*/) {
    // Any value but -1 for story 1 leads straight to the map. The record is written by update when
    // the story has finished, not here at its start.
    if (managers::DataManager::getInstance()->getMe()->getStory(1) != -1) {
        goToMap();
        return;
    }
    story_ = engine::RefPtr<StoryBoard>::adopt(new Story1(this));
    story_->start();
}

void MainGameScene::update(float dt) {
    // The clock goes first: it may run goPlay, and a story created there gets its first update in
    // this same frame.
    scheduler_->update(dt);
    if (!story_) return;
    if (!story_->isFinished()) {
        story_->update(dt);
        return;
    }
    // The finished story is released and recorded before the scene changes, so this branch runs
    // once per story and the next play goes straight to the map.
    story_.reset();
    managers::DataManager::getInstance()->getMe()->setStory(1, true, true);
    goToMap();
}

void MainGameScene::goToMap() {
    // Both goPlay and update can lead here; the flag lets just the first call replace the scene.
    if (leaving_) return;
    leaving_ = true;
    engine::Director::getInstance()->replaceScene(MapScene::createScene());
}
