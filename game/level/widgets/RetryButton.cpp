/*
 * Restarts the level from either end popup, or asks for the lives popup when no lives are left.
 * One class does the work for both popups; the won popup's subclass only passes a different button
 * name, title and lives reason to the constructor. Init needs those strings to find the button and
 * write its title, and hooks the tap handler last.
 */
#include "game/level/widgets/RetryButton.h"

#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

RetryButton* RetryButton::createWithUI(engine::Node* node, std::function<void(bool)> enableOwner) {
    return initOrNull(
        new RetryButton("retryBtn", LocalizedString::getString("LOSE_POPUP_BTN_RETRY"), "retry"), node,
        std::move(enableOwner));
}

RetryButtonWin* RetryButtonWin::createWithUI(engine::Node* node, std::function<void(bool)> enableOwner) {
    return initOrNull(new RetryButtonWin(), node, std::move(enableOwner));
}

RetryButtonWin::RetryButtonWin()
    : RetryButton("retryOrangeBtn", LocalizedString::getString("POST_GAME_BTN_RETRY"), "retrywin") {}

// The strings are fixed at construction because init reads them; what varies between the two
// popups goes through these arguments.
RetryButton::RetryButton(std::string buttonName, std::string title, std::string livesReason)
    : buttonName_(std::move(buttonName)), title_(std::move(title)), livesReason_(std::move(livesReason)) {}

bool RetryButton::initWithUI(engine::Node* node, std::function<void(bool)> enableOwner) {
    button_ = LayoutParts::find<engine::ui::Button>(node, buttonName_);
    auto* title = LayoutParts::find<engine::ui::TextBMFont>(node, "retry_title");
    // Both widgets are checked before the callback is stored or the touch hooked, so a failed init
    // leaves no handler behind.
    if (!button_ || !title) return false;
    enableOwner_ = std::move(enableOwner);
    title->setString(title_);
    LayoutParts::onTouch(button_, this, &RetryButton::onClick);
    return true;
}

void RetryButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    auto* gameManager = managers::GameManager::getInstance();
    if (managers::DataManager::getInstance()->getMe()->getLives() <= 0) {
        // livesReason_ is const, so listeners get the address of a local copy, which lasts only
        // until the dispatch returns.
        std::string reason = livesReason_;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            gameManager->names.activateLivesMap, &reason);
        return;
    }
    // Placed after the lives check: a tap without lives leaves the popup's buttons enabled, so the
    // player can tap again later.
    if (enableOwner_) enableOwner_(false);
    engine::NotificationCenter::getInstance()->postNotification(gameManager->names.showPopUpAnimation);
    // The game is reset before the scene is replaced, so the new level scene doesn't start from
    // the finished game's state.
    gameManager->resetGame();
    SceneFactory::replaceWithLevel();
}

void RetryButton::setEnabled(bool enabled) {
    button_->setEnabled(enabled);
}
