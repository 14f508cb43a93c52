#include "game/frontend/pregame/PreGameFBButton.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/SessionStates.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

void send(const std::string& name) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

}  // namespace

PreGameFBButton* PreGameFBButton::createWithUI(engine::Node* node1, engine::Node* node2) {
    return initOrNull(new PreGameFBButton(), node1, node2);
}

PreGameFBButton::~PreGameFBButton() {
    listeners_.clear();
    if (refresh_) refresh_->stopActionByTag(kBlinkTag);
}

bool PreGameFBButton::initWithUI(engine::Node* node1, engine::Node* node2) {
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
    for (engine::ui::Widget* hidden : {check, cross, logOutIcon, logOutLabel})
        hidden->setVisible(false);
    LayoutParts::onTouch(button_, this, &PreGameFBButton::onClick);
    auto* social = managers::FBManager::getInstance();
    listeners_.addWithNode(node1, social->fbStatusChanged, [this](engine::EventCustom*) { enableBtn(true); });
    listeners_.addWithNode(node1, social->fbConnectionTimeOut, [this](engine::EventCustom*) {
        enableBtn(true);
        send(managers::GameManager::getInstance()->names.reactivatePregameButtons);
    });
    labelX_ = label_->getPositionX();
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    refresh_->setPosition(refresh_->getPosition() + engine::Vec2(width - 130.0f, -10.0f));
    refresh_->setVisible(false);
    fixPositions();

    if (!social->isLoggedIn() && !gameUtils::InetUtils::getInstance()->hasInet()) {
        button_->setEnabled(false);
        button_->setBright(false);
        listeners_.addWithNode(node1, gameUtils::InetUtils::STATUS_CHANGE, [this](engine::EventCustom*) {
            if (vavir::facebook::sessionCanLogIn()) {
                managers::FBManager::getInstance()->fbLogin();
                enableBtn(false);
            } else {
                button_->setEnabled(true);
                button_->setBright(true);
            }
        });
    }
    return true;
}

void PreGameFBButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    doConnect();
}

void PreGameFBButton::doConnect() {
    auto* inet = gameUtils::InetUtils::getInstance();
    if (!inet->hasInet()) {
        inet->inetCheck();
        return;
    }
    managers::EventManager::getInstance()->triggerUIInteraction("Connect", "FBLogin", "Button", "PreGame");
    gameUtils::SoundUtils::playClickEffect();
    managers::FBManager::getInstance()->fbLogin();
    enableBtn(false);
    send(managers::GameManager::getInstance()->names.deactivatePregameButtons);
}

void PreGameFBButton::enableBtn(bool enable) {
    // Only the icon's own blink stops: other actions on the shared manager are not this button's.
    refresh_->stopActionByTag(kBlinkTag);
    icon_->setVisible(true);
    button_->setEnabled(enable);
    button_->setBright(enable);
    if (enable) {
        label_->setPositionX(labelX_);
        label_->setString(LocalizedString::getString("PREGAME_FB_BUTTON_CONNECT"));
        refresh_->setVisible(false);
        refresh_->setOpacity(255);
    } else {
        label_->setPositionX(labelX_ - kConnectingShift);
        label_->setString(LocalizedString::getString("PREGAME_FB_BUTTON_CONNECTING"));
        refresh_->setVisible(true);
        engine::Action* blink = engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeOut::create(kBlink), engine::FadeIn::create(kBlink), nullptr));
        blink->setTag(kBlinkTag);
        refresh_->runAction(blink);
    }
    fixPositions();
}

void PreGameFBButton::fixPositions() {
    const float iconWidth = icon_->getContentSize().width * icon_->getScaleX();
    const float labelWidth = label_->getContentSize().width * label_->getScaleX();
    label_->setPositionX(button_->getPositionX() + iconWidth / 2);
    icon_->setPositionX(label_->getPositionX() - labelWidth / 2 - iconWidth / 2);
}

void PreGameFBButton::setFBVisible(bool visible) {
    for (engine::ui::Widget* widget : {static_cast<engine::ui::Widget*>(button_), description_, icon_,
                                       static_cast<engine::ui::Widget*>(label_)})
        widget->setVisible(visible);
    if (!visible) refresh_->setVisible(false);
}
