/*
 * Ties the more-games widgets of a layout node to a tap that disables the button, reports the
 * interaction, opens the page and enables the button again after a timed rest. initWithUI has to
 * succeed first, since the other methods use the widgets unchecked.
 */
#include "game/frontend/menu/MainMoreButton.h"

#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

MainMoreButton* MainMoreButton::createWithUI(engine::Node* node) {
    return initOrNull(new MainMoreButton(), node);
}

bool MainMoreButton::initWithUI(engine::Node* node) {
    button_ = LayoutParts::find<engine::ui::Button>(node, "moreGames_btn");
    label_ = LayoutParts::find<engine::ui::TextBMFont>(node, "moreGames_txt");
    if (!button_ || !label_) return false;
    node_ = node;
    setTitle(LocalizedString::getString("MAIN_MORE_BUTTON"));
    LayoutParts::onTouch(button_, this, &MainMoreButton::onClick);
    return true;
}

void MainMoreButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    // The earlier touch phases and a cancelled touch are ignored; only a finished tap counts.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    deactivate();
    managers::EventManager::getInstance()->triggerUIInteraction(label_->getString(), "MoreGames", "Button",
                                                                "MainMenu");
    gameUtils::SoundUtils::playClickEffect();
    managers::EventManager::getInstance()->showMoreApps();
    // This class is no node and cannot run actions, so the layout node runs the rest: a tap at 0 s
    // enables the button at 3 s. The callback holds a plain `this`, so the button must live as
    // long as the action can run.
    node_->runAction(engine::Sequence::create(engine::DelayTime::create(kRest),
                                              engine::CallFunc::create([this] { activate(nullptr); })));
}

void MainMoreButton::activate(engine::Ref* /*sender*/) {
    button_->setEnabled(true);
    button_->setBright(true);
}

void MainMoreButton::deactivate() {
    button_->setEnabled(false);
    button_->setBright(false);
}

void MainMoreButton::setTitle(const std::string& text) {
    label_->setString(text);
}
