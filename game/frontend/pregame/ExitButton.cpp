/*
 * Wires the close button of the pre-game layout so that a tap logs the exit, locks the screen's
 * buttons and replaces the scene. Two custom events switch the button on and off from outside,
 * through the same activateButton the screen can call directly.
 */
#include "game/frontend/pregame/ExitButton.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/data/GameManager.h"
#include "game/frontend/menu/DummyLoadingScene.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/SoundUtils.h"

ExitButton* ExitButton::createWithUI(engine::Node* node) {
    return initOrNull(new ExitButton(), node);
}

ExitButton::~ExitButton() {
    listeners_.clear();
}

bool ExitButton::initWithUI(engine::Node* node) {
    if (!node) return false;
    button_ = LayoutParts::find<engine::ui::Button>(node, "closeXBtn");
    // activateButton and onClick use the button without a check, so a layout without it fails the
    // creation.
    if (!button_) return false;
    LayoutParts::onTouch(button_, this, &ExitButton::onClick);
    const auto& names = managers::GameManager::getInstance()->names;
    listeners_.addWithNode(node, names.reactivatePregameButtons,
                           [this](engine::EventCustom*) { activateButton(true); });
    listeners_.addWithNode(node, names.deactivatePregameButtons,
                           [this](engine::EventCustom*) { activateButton(false); });
    return true;
}

void ExitButton::activateButton(bool active) {
    button_->setEnabled(active);
}

void ExitButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    managers::EventManager::getInstance()->triggerUIInteraction("Exit", "ExitToMap", "Button", "PreGame");
    gameUtils::SoundUtils::playClickEffect();
    // Disabled before the scene is replaced, so a second tap cannot start another exit.
    button_->setEnabled(false);
    // Locks whatever else listens for this event; this button's own listener receives it too,
    // which changes nothing more.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.deactivatePregameButtons);
    engine::Director::getInstance()->replaceScene(DummyLoadingScene::createScene());
}
