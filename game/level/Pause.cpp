/*
 * Opens the pause from two inputs, the pause button and the back-button event, which both end in
 * onClick. That method lets through only a finished touch while the game is still running, then
 * plays the click, reports the interaction and pauses the game.
 */
#include "game/level/Pause.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/data/GameManager.h"
#include "game/level/LayoutParts.h"
#include "game/services/EventManager.h"
#include "game/utils/SoundUtils.h"

Pause* Pause::createWithUI(engine::Node* node) {
    return initOrNull(new Pause(), node);
}

Pause::~Pause() {
    // The listener's callback holds this object, so it must not stay registered; the dispatcher
    // may already have dropped it.
    if (backListener_ && backListener_->isRegistered())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(backListener_.get());
}

bool Pause::initWithUI(engine::Node* node) {
    button_ = LayoutParts::find<engine::ui::Button>(node, "pauseBtn");
    if (!button_) return false;
    button_->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClick(sender, type); });

    auto* names = &managers::GameManager::getInstance()->names;
    backListener_ =
        engine::EventListenerCustom::create(names->backButton, [this](engine::EventCustom* event) {
            // Disabling the button does not silence the back event, so its state is checked here.
            // The event is stopped only when it is used; otherwise it goes on to other listeners.
            if (!button_->isEnabled() || managers::GameManager::getInstance()->isGameEnd()) return;
            onClick(button_, engine::ui::Widget::TouchEventType::ENDED);
            event->stopPropagation();
        });
    // Tied to the node, the listener hears the back event only while that node is in the running
    // scene.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        backListener_.get(), node);
    return true;
}

void Pause::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* gameManager = managers::GameManager::getInstance();
    // After the level's end the popups own the screen.
    if (gameManager->isGameEnd()) return;
    gameUtils::SoundUtils::playClickEffect();
    managers::EventManager::getInstance()->triggerUIInteraction("Pause", "OpenPause", "Button", "InGame");
    gameManager->pauseGame(true);
}

void Pause::enable(bool enabled) {
    button_->setEnabled(enabled);
    button_->setBright(enabled);
}
