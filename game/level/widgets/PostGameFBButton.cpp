#include "game/level/widgets/PostGameFBButton.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

PostGameFBButton* PostGameFBButton::createWithUI(engine::Node* node1, engine::Node* node2) {
    return initOrNull(new PostGameFBButton(), node1, node2);
}

bool PostGameFBButton::initWithUI(engine::Node* node1, engine::Node* node2) {
    if (!Node::init() || !node1 || !node2) return false;
    auto* loading = engine::ui::LayoutReader::widgetFromJsonFile(kLoading);
    if (!loading) return false;
    node1->addChild(loading);
    button_ = LayoutParts::find<engine::ui::Button>(node1, "fbConnectBtn");
    icon_ = LayoutParts::find(node1, "fbIcon");
    label_ =
        LayoutParts::setText(node1, "connect_label", LocalizedString::getString("PREGAME_FB_BUTTON_CONNECT"));
    description_ =
        LayoutParts::setText(node2, "fbConnect_description", LocalizedString::getString("FB_DESCRIPTION"));
    refresh_ = LayoutParts::find(loading, "refresh_icon");
    auto* check = LayoutParts::find(loading, "check_icon");
    auto* cross = LayoutParts::find(loading, "cross_icon");
    auto* logOutIcon = LayoutParts::find(node1, "fbIcon_logOut");
    auto* logOutLabel = LayoutParts::find(node1, "logOut_label");
    if (!button_ || !icon_ || !label_ || !description_ || !refresh_ || !check || !cross || !logOutIcon ||
        !logOutLabel)
        return false;
    for (engine::Node* hidden :
         {static_cast<engine::Node*>(check), static_cast<engine::Node*>(cross),
          static_cast<engine::Node*>(logOutIcon), static_cast<engine::Node*>(logOutLabel)})
        hidden->setVisible(false);
    LayoutParts::onTouch(button_, this, &PostGameFBButton::onClick);
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    refresh_->setPosition(refresh_->getPosition() + engine::Vec2(width - 130.0f, -60.0f));
    refresh_->setVisible(false);
    fixPositions();
    return true;
}

void PostGameFBButton::setFBVisible(bool visible) {
    for (engine::ui::Widget* widget :
         {static_cast<engine::ui::Widget*>(button_), description_, icon_, label_})
        widget->setVisible(visible);
    if (!visible) refresh_->setVisible(false);
}

void PostGameFBButton::fixPositions() {
    const float iconWidth = icon_->getContentSize().width * icon_->getScaleX();
    const float labelWidth = label_->getContentSize().width * label_->getScaleX();
    label_->setPositionX(button_->getPositionX() + iconWidth / 2);
    icon_->setPositionX(label_->getPositionX() - labelWidth / 2 - iconWidth / 2);
}

void PostGameFBButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    managers::EventManager::getInstance()->triggerUIInteraction("Connect", "FBLogin", "Button", "InGame");
    gameUtils::SoundUtils::playClickEffect();
    managers::FBManager::getInstance()->fbLogin();
}
