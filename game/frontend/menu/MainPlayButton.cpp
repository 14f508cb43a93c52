/*
 * Turns a finished tap into the "onPlay" event and leaves the scene change to whoever listens. The
 * login state decides the button's place: both positions are worked out once at init, and
 * connected moves button and label to the lowered one, either at once or when a login ends well.
 */
#include "game/frontend/menu/MainPlayButton.h"

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/events/FrontEndEventNames.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"

MainPlayButton* MainPlayButton::createWithUI(engine::Node* node) {
    return initOrNull(new MainPlayButton(), node);
}

bool MainPlayButton::initWithUI(engine::Node* node) {
    button_ = LayoutParts::find<engine::ui::Button>(node, "startBtn");
    label_ = LayoutParts::find<engine::ui::TextBMFont>(node, "startTxt");
    if (!button_ || !label_) return false;
    setTitle(LocalizedString::getString("MAIN_PLAY_BUTTON"));
    // Taken from the layout's positions, not from the current ones later, so repeated calls of
    // connected do not sink the button further. A button at y 300 gets 226 as its lowered place.
    buttonLowered_ = button_->getPosition() - engine::Vec2(0.0f, kLoweredBy);
    labelLowered_ = label_->getPosition() - engine::Vec2(0.0f, kLoweredBy);
    managers::FBManager* social = managers::FBManager::getInstance();
    if (social->isLoggedIn()) {
        connected(nullptr);
    } else {
        // The first callback enables and lowers the button; the second only enables it, at its old
        // place. The disabling they undo comes from the scene when it hears "onConnect".
        loginEnd_.listen(
            node, [this] { connected(nullptr); }, [this] { activate(true); });
    }
    LayoutParts::onTouch(button_, this, &MainPlayButton::onClick);
    return true;
}

void MainPlayButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    // Disabled before the event goes out, so a second tap cannot send "onPlay" again.
    activate(false);
    managers::EventManager::getInstance()->triggerUIInteraction(label_->getString(), "GoToMap", "Button",
                                                                "MainMenu");
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(frontend::eventNames().onPlay);
}

void MainPlayButton::activate(bool active) {
    button_->setEnabled(active);
    button_->setBright(active);
}

void MainPlayButton::connected(engine::Ref* /*sender*/) {
    activate(true);
    button_->setPosition(buttonLowered_);
    label_->setPosition(labelLowered_);
    lowered_ = true;
}

void MainPlayButton::setTitle(const std::string& text) {
    label_->setString(text);
}
