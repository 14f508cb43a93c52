/*
 * Wires a popup's back button and runs one of two exits when it is tapped. Without the end-match
 * flag the tap replaces the scene with the map. With it, the tap asks for the popup's slide-out
 * and waits for the notification that the slide has ended, and `clickAfterAnim` then dispatches
 * the event for the lost popup.
 */
#include "game/level/widgets/BackButton.h"

#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

BackButton* BackButton::createWithUI(engine::Node* node, bool endMatch,
                                     std::function<void(bool)> enableOwner) {
    return initOrNull(new BackButton(), node, endMatch, std::move(enableOwner));
}

BackButton::~BackButton() {
    // The notification centre holds this object as an observer while the popup slides, so it has
    // to be removed before the memory goes.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool BackButton::initWithUI(engine::Node* node, bool endMatch, std::function<void(bool)> enableOwner) {
    button_ = LayoutParts::find<engine::ui::Button>(node, "backBtn");
    auto* title = LayoutParts::find<engine::ui::TextBMFont>(node, "back_title");
    // Both parts are required, and failing here leaves the later methods free to use `button_`
    // unchecked.
    if (!button_ || !title) return false;
    endMatch_ = endMatch;
    enableOwner_ = std::move(enableOwner);
    title->setString(endMatch ? LocalizedString::getString("BACK_BTN_END_MATCH")
                              : LocalizedString::getString("BACK_BTN_EXIT_TO_MAP"));
    LayoutParts::onTouch(button_, this, &BackButton::onClick);
    return true;
}

void BackButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    // A tap reports several touch phases; acting on the end alone gives one exit per tap.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    managers::EventManager::getInstance()->triggerUIInteraction("Back", "GoBack", "Button", "InGame");
    // Turns the popup's buttons off first, so that a second tap during the slide can't start
    // another exit. The callback may be empty.
    if (enableOwner_) enableOwner_(false);
    if (!endMatch_) {
        SceneFactory::replaceWithMap();
        return;
    }
    auto* center = engine::NotificationCenter::getInstance();
    const auto& names = managers::GameManager::getInstance()->names;
    // Observe before posting, so an end notification sent while the post is still running isn't
    // missed.
    center->addObserver(this, &BackButton::clickAfterAnim, names.endPopUpAnimation);
    center->postNotification(names.showPopUpAnimation);
}

void BackButton::clickAfterAnim(engine::Ref* /*sender*/) {
    // Unsubscribing first makes this run once per tap; otherwise the next popup to finish sliding
    // would raise the lost popup again.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.showYouLosePopUpAnimation);
}

void BackButton::setEnabled(bool enabled) {
    button_->setEnabled(enabled);
}
