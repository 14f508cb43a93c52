/*
 * Turns a tap on the pause button, or the back key, into one request to the game manager. Both
 * ways go through onClick, so the click sound, the tracking call and the pause itself are the same
 * for each.
 */
#include "game/level/hud/Pause.h"

#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "game/data/GameManager.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/SoundUtils.h"

Pause* Pause::createWithUI(engine::Node* node) {
    return initOrNull(new Pause(), node);
}

bool Pause::initWithUI(engine::Node* node) {
    button_ = LayoutParts::find<engine::ui::Button>(node, "pauseBtn");
    // The later methods use button_ without a null check, so a layout without the button must fail
    // here.
    if (!button_) return false;
    LayoutParts::onTouch(button_, this, &Pause::onClick);

    backKey_.addWithNode(node, managers::GameManager::getInstance()->names.backButton,
                         [this](engine::EventCustom* event) {
                             // The key does not pass through the button, so its enabled state has
                             // to be tested here. On this early return the event is not stopped
                             // and can still reach other listeners.
                             if (!button_->isEnabled() || managers::GameManager::getInstance()->isGameEnd())
                                 return;
                             // onClick ignores every touch phase but ENDED, so the key poses as a
                             // finished tap.
                             onClick(button_, engine::ui::Widget::TouchEventType::ENDED);
                             event->stopPropagation();
                         });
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
