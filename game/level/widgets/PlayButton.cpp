/*
 * Binds a play button and its title to layout widgets and turns a finished tap into a scene
 * change. PlayButton's init finds the widgets, hooks the touch and listens for two events that
 * switch the button on and off. Its tap starts the level when lives are left and otherwise asks
 * for the lives popup. The post-game button shares the widget lookup and the title setter but has
 * its own tap handler, which goes to the map. The other methods use the widgets unchecked, so they
 * need a successful init first.
 */
#include "game/level/widgets/PlayButton.h"

#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

PlayButton* PlayButton::createWithUI(engine::Node* node) {
    return initOrNull(new PlayButton(), node);
}

PostGamePlayButton* PostGamePlayButton::createWithUI(engine::Node* node,
                                                     std::function<void(bool)> enableOwner) {
    auto* button = initOrNull(new PostGamePlayButton(), node, std::move(enableOwner));
    // The title is set here because this class's own initWithUI leaves it alone; a failed creation
    // skips it.
    if (button) button->setTitle(LocalizedString::getString("POST_GAME_BTN_CONTINUE"));
    return button;
}

bool PlayButton::findWidgets(engine::Node* node) {
    button_ = LayoutParts::find<engine::ui::Button>(node, "playBtn");
    title_ = LayoutParts::find<engine::ui::TextBMFont>(node, "play_title");
    return button_ && title_;
}

bool PlayButton::initWithUI(engine::Node* node) {
    if (!findWidgets(node)) return false;
    LayoutParts::onTouch(button_, this, &PlayButton::onClick);
    setTitle(LocalizedString::getString("PREGAME_PLAY_BUTTON"));
    const auto& names = managers::GameManager::getInstance()->names;
    listeners_.addWithNode(node, names.reactivatePregameButtons,
                           [this](engine::EventCustom*) { activateButton(true); });
    listeners_.addWithNode(node, names.deactivatePregameButtons,
                           [this](engine::EventCustom*) { activateButton(false); });
    return true;
}

void PlayButton::setTitle(const std::string& text) {
    title_->setString(text);
}

void PlayButton::activateButton(bool active) {
    button_->setEnabled(active);
}

// Acts on the end of a touch alone, so pressing, moving or cancelling does nothing.
void PlayButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    const auto& names = managers::GameManager::getInstance()->names;
    if (managers::DataManager::getInstance()->getMe()->getLives() <= 0) {
        // Listeners get the address of this local string, so one that needs the text after the
        // dispatch returns must copy it.
        std::string reason = "play";
        dispatcher()->dispatchCustomEvent(names.activateLivesMap, &reason);
        return;
    }
    managers::EventManager::getInstance()->triggerUIInteraction(title_->getString(), "PlayGame", "Button",
                                                                "PreGame");
    // The button is disabled before the scene change so that a second tap can't start the level
    // again. The event then does the same for whatever else listens, and also reaches this
    // button's own listener.
    button_->setEnabled(false);
    dispatcher()->dispatchCustomEvent(names.deactivatePregameButtons);
    SceneFactory::replaceWithLevel();
}

bool PostGamePlayButton::initWithUI(engine::Node* node, std::function<void(bool)> enableOwner) {
    // PlayButton's init isn't called, so this button has no pre-game listeners. onClick isn't
    // virtual, so this class's handler has to be named when the touch is hooked.
    if (!findWidgets(node)) return false;
    enableOwner_ = std::move(enableOwner);
    LayoutParts::onTouch(button_, this, &PostGamePlayButton::onClick);
    return true;
}

void PostGamePlayButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    // An empty callback is allowed and skipped; a set one disables the popup's buttons before the
    // map replaces the scene.
    if (enableOwner_) enableOwner_(false);
    gameUtils::SoundUtils::playClickEffect();
    SceneFactory::replaceWithMap();
}
