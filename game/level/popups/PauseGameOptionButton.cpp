/*
 * Turns one round button of the pause popup into a resume, restart or exit action. Initialising
 * hides all the icons that the shared node layout carries, and `setTypeAction` then shows those of
 * the chosen action and stores the popup to call back. A finished tap goes through `onClick` to
 * that action. The game manager's `lifeTaken` decides how restart and exit proceed, and both
 * switch the popup off before they leave the level.
 */
#include "game/level/popups/PauseGameOptionButton.h"

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/level/popups/PausePopUp.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/SoundUtils.h"

namespace {

const char* const kIcons[] = {"homeIcon",     "playIcon",   "arrowIcon",
                              "hearth_title", "hearthIcon", "hearthContainer"};

managers::EventManager* analytics() {
    return managers::EventManager::getInstance();
}

}  // namespace

PauseGameOptionButton* PauseGameOptionButton::createWithUI(engine::Node* node) {
    return initOrNull(new PauseGameOptionButton(), node);
}

PauseGameOptionButton::~PauseGameOptionButton() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

// Fails if the button or any icon is missing. `setTypeAction` relies on this: it uses the icons by
// name without checking them.
bool PauseGameOptionButton::initWithUI(engine::Node* node) {
    node_ = node;
    button_ = LayoutParts::find<engine::ui::Button>(node, "pausdCircleBtn");
    if (!button_) return false;
    for (const char* name : kIcons) {
        engine::Node* icon = LayoutParts::find(node, name);
        if (!icon) return false;
        icon->setVisible(false);
    }
    LayoutParts::onTouch(button_, this, &PauseGameOptionButton::onClick);
    return true;
}

engine::Node* PauseGameOptionButton::getWidget(const char* name) const {
    return LayoutParts::find(node_, name);
}

// Can be called again for the same type to bring the hearts in line with the current `lifeTaken`.
// Icons of another type are not hidden again, so a button should keep the type it was first given.
void PauseGameOptionButton::setTypeAction(int type, PausePopUp* popup) {
    type_ = type;
    popup_ = popup;
    const bool lifeTaken = managers::GameManager::getInstance()->lifeTaken;
    if (type == kExit) getWidget("homeIcon")->setVisible(true);
    if (type == kResume) getWidget("playIcon")->setVisible(true);
    if (type == kRestart) {
        getWidget("arrowIcon")->setVisible(true);
        for (const char* name : {"hearth_title", "hearthIcon", "hearthContainer"})
            getWidget(name)->setVisible(lifeTaken);
    }
}

void PauseGameOptionButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    // A touch reports several stages and only its end counts as a tap. Until `setTypeAction` has
    // given a popup, taps do nothing.
    if (type != engine::ui::Widget::TouchEventType::ENDED || !popup_) return;
    gameUtils::SoundUtils::playClickEffect();
    switch (type_) {
        case kResume:
            analytics()->triggerOptions(analytics()->names.ingameOptions, "resume");
            popup_->requestResume();
            break;
        case kRestart:
            restart();
            break;
        case kExit:
            exit();
            break;
        default:
            break;
    }
}

void PauseGameOptionButton::restart() {
    analytics()->triggerOptions(analytics()->names.ingameOptions, "restart");
    auto* gameManager = managers::GameManager::getInstance();
    if (gameManager->lifeTaken) {
        // The life for the current run is already gone, so another run needs one more: with 0
        // lives the lives screen is asked for instead, with 1 the restart goes ahead. The early
        // return leaves the popup enabled, so the player can choose again.
        if (managers::DataManager::getInstance()->getMe()->getLives() < 1) {
            // The event carries a pointer to this local string, so a listener has to read or copy
            // it during the dispatch.
            std::string reason = "restart";
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                gameManager->names.activateLivesMap, &reason);
            return;
        }
        popup_->setEnabled(false);
        // Reported only when a life was taken; a restart before that is not counted as an
        // abandoned mission.
        analytics()->triggerMissionAbandon(std::to_string(LevelXMLReader::getInstance()->level), false,
                                           "retry");
    } else {
        popup_->setEnabled(false);
    }
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    gameManager->resetGame();
    SceneFactory::replaceWithLevel();
}

void PauseGameOptionButton::exit() {
    auto* gameManager = managers::GameManager::getInstance();
    popup_->setEnabled(false);
    // With a life at stake the level is not left here: the event hands over to the confirmation.
    // Otherwise the game is reset and the map replaces the level at once.
    if (gameManager->lifeTaken) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            gameManager->names.pauseGameEnd);
    } else {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        gameManager->resetGame();
        SceneFactory::replaceWithMap();
    }
    // Sent after either branch, so it records the tap on exit, not that the level was really left.
    analytics()->triggerOptions(analytics()->names.ingameOptions, "exitMap");
}

void PauseGameOptionButton::setEnabled(bool enabled) {
    button_->setEnabled(enabled);
}
