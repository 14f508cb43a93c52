/*
 * Connects the two buttons of a confirmation to their outcomes and fills in its texts. Both
 * handlers act on the release of a button, play the click sound and report the choice. After that,
 * yes reports the abandoned level and replaces the scene, while no sends an event and leaves the
 * reaction to its listeners. The buttons are borrowed from the node given at creation, so the
 * layout must outlive this object.
 */
#include "game/level/popups/ExitGameOptionButton.h"

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/GameManager.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

ExitGameOptionButton* ExitGameOptionButton::createWithUI(engine::Node* node) {
    return initOrNull(new ExitGameOptionButton(), node);
}

bool ExitGameOptionButton::initWithUI(engine::Node* node) {
    yes_ = LayoutParts::find<engine::ui::Button>(node, "yesBtn");
    no_ = LayoutParts::find<engine::ui::Button>(node, "noBtn");
    if (!yes_ || !no_) return false;
    // A label that can't be set stops the chain and fails the init, before any handler is
    // connected.
    if (!LayoutParts::setText(node, "exitToMap_title", LocalizedString::getString("EXIT_POPUP_TITLE"),
                              kTextWidth) ||
        !LayoutParts::setText(node, "exitToMap_description", LocalizedString::getString("EXIT_POPUP_DES"),
                              kTextWidth) ||
        !LayoutParts::setText(node, "yesBtn_title", LocalizedString::getString("EXIT_POPUP_YES")) ||
        !LayoutParts::setText(node, "noBtn_title", LocalizedString::getString("EXIT_POPUP_NO")))
        return false;
    LayoutParts::onTouch(yes_, this, &ExitGameOptionButton::onClickYes);
    LayoutParts::onTouch(no_, this, &ExitGameOptionButton::onClickNo);
    return true;
}

void ExitGameOptionButton::onClickYes(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    auto* analytics = managers::EventManager::getInstance();
    analytics->triggerUIInteraction("Yes", "ExitToMapYes", "Button", "InGame");
    // The level number is read while the level is still current, before the change to the map.
    analytics->triggerMissionAbandon(std::to_string(LevelXMLReader::getInstance()->level), false, "toMap");
    // Both buttons go off before the scene change starts, so a second press can't report the exit
    // twice or start another change. They stay off until setEnabled(true) is called.
    setEnabled(false);
    SceneFactory::replaceWithMap();
}

void ExitGameOptionButton::onClickNo(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    managers::EventManager::getInstance()->triggerUIInteraction("No", "ExitToMapNo", "Button", "InGame");
    // Nothing is hidden or disabled here; closing the confirmation is up to whoever hears the
    // event.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.pauseGameReturn);
}

void ExitGameOptionButton::setEnabled(bool enabled) {
    yes_->setEnabled(enabled);
    no_->setEnabled(enabled);
}
