#include "game/app/GameApplication.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "game/app/ResolutionUtils.h"
#include "game/data/GameManager.h"

GameApplication::~GameApplication() {
    if (backKeyListener_) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(backKeyListener_);
        backKeyListener_->release();
    }
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    gameUtils::ResolutionUtils::getInstance();
    // The loading scene takes this place once the front end exists; until then the first scene is
    // empty and whoever starts the application opens the screen it wants.
    director->runWithScene(engine::Scene::create());

    backKeyListener_ = engine::EventListenerKeyboard::create();
    backKeyListener_->retain();
    backKeyListener_->onKeyReleased = [](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key != engine::EventKeyboard::KeyCode::KEY_BACK) return;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            managers::GameManager::getInstance()->names.backButton);
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(backKeyListener_, 1);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    auto* director = engine::Director::getInstance();
    director->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.didEnterBakcground);
    director->stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    auto* director = engine::Director::getInstance();
    director->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.willEnterForeground);
    director->startAnimation();
}
