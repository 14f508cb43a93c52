/*
 * Drives the menu's login button through the idle, connecting and connected states. `initWithUI`
 * finds the parts in the menu's layout, picks the starting state and registers the listeners. A
 * tap, or a returning connection, leads to `startLogin`, which shows the connecting look; the
 * login events then end in `connected` or `enableBtn(true)`. Title changes are followed by
 * `fixPositions`, because the label's width sets where the icon stands.
 */
#include "game/frontend/menu/MainFBButton.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/events/FrontEndEventNames.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/Session.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"

MainFBButton* MainFBButton::createWithUI(engine::Node* node) {
    return initOrNull(new MainFBButton(), node);
}

bool MainFBButton::initWithUI(engine::Node* node) {
    if (!Node::init() || !node) return false;
    engine::ui::Widget* status = engine::ui::LayoutReader::widgetFromJsonFile(kStatusLayout);
    if (!status) return false;
    node->addChild(status);
    button_ = LayoutParts::find<engine::ui::Button>(node, "fbBtn");
    label_ = LayoutParts::find<engine::ui::TextBMFont>(node, "fbTxt");
    icon_ = LayoutParts::find(node, "fbIcon");
    greyIcon_ = LayoutParts::find(node, "fbIcon_grey");
    greyFace_ = LayoutParts::find(node, "fbBtn_greyGfx");
    refresh_ = LayoutParts::find(status, "refresh_icon");
    auto* check = LayoutParts::find(status, "check_icon");
    auto* cross = LayoutParts::find(status, "cross_icon");
    // Every part is needed, as later methods use them without checks. On failure the status layout
    // is taken out again, which leaves the menu's node as it was.
    if (!button_ || !label_ || !icon_ || !greyIcon_ || !greyFace_ || !refresh_ || !check || !cross) {
        status->removeFromParent();
        return false;
    }
    // Its listeners hear while the menu runs.
    node->addChild(this);
    check->setVisible(false);
    cross->setVisible(false);
    greyIcon_->setVisible(false);
    // Moves the icon towards the right edge: with a base width of 640 the shift is 550, so an icon
    // at 40 goes to 590.
    refresh_->setPositionX(refresh_->getPositionX() + gameUtils::ResolutionUtils::kBaseWidth - 90.0f);
    refresh_->setVisible(false);
    setTitle(LocalizedString::getString("PREGAME_FB_BUTTON_CONNECT"));
    LayoutParts::onTouch(button_, this, &MainFBButton::onClick);

    managers::FBManager* social = managers::FBManager::getInstance();
    // A player already logged in gets the final state straight away, and no login listeners are
    // registered.
    if (social->isLoggedIn()) {
        setTitle(LocalizedString::getString("MAIN_FB_BUTTON_CONNECTED"));
        deactivate();
        // The casts give the braced list a single element type, which the loop needs since the
        // members have different pointer types.
        for (engine::Node* hidden :
             {static_cast<engine::Node*>(icon_), static_cast<engine::Node*>(button_),
              static_cast<engine::Node*>(greyFace_), static_cast<engine::Node*>(label_)})
            hidden->setVisible(false);
        state_ = State::CONNECTED;
    } else {
        if (!gameUtils::InetUtils::getInstance()->hasInet()) {
            engine::log("!!!!!!!!!!!!!!!!!!!!!!NO INET!!!!!!!!!!!");
            deactivate();
            // Offline, the button stays disabled until the connection status changes. Then the
            // login starts without a tap if the session can do that; otherwise the button is
            // enabled for the player.
            connectivity_.addWithNode(this, gameUtils::InetUtils::STATUS_CHANGE,
                                      [this](engine::EventCustom*) {
                                          if (vavir::facebook::Session::canLogInByItself()) {
                                              startLogin();
                                          } else {
                                              button_->setEnabled(true);
                                              button_->setBright(true);
                                          }
                                      });
        }
        loginEnd_.listen(
            this, [this] { connected(nullptr); }, [this] { enableBtn(true); });
    }
    fixPositions();
    return true;
}

// Only the release of a touch counts. Without a connection the tap asks for a new connection check
// and starts no login.
void MainFBButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* inet = gameUtils::InetUtils::getInstance();
    if (!inet->hasInet()) {
        inet->inetCheck();
        return;
    }
    // Reported before `startLogin`, which changes the label to the connecting title; the event
    // must carry the text the player tapped.
    managers::EventManager::getInstance()->triggerUIInteraction(label_->getString(), "FBLogin", "Button",
                                                                "MainMenu");
    gameUtils::SoundUtils::playClickEffect();
    startLogin();
}

void MainFBButton::startLogin() {
    managers::FBManager::getInstance()->fbLogin();
    enableBtn(false);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        frontend::eventNames().onConnect);
}

// Switches between the idle and connecting looks; the connected look is set elsewhere, by
// `connected`.
void MainFBButton::enableBtn(bool enable) {
    // Stopping the old blink first means that repeated calls never leave two of them running on
    // the icon.
    refresh_->stopActionByTag(kBlinkTag);
    if (enable) {
        state_ = State::IDLE;
        setTitle(LocalizedString::getString("MAIN_FB_BUTTON_CONNECT"));
        button_->setEnabled(true);
        button_->setBright(true);
        icon_->setVisible(true);
        greyIcon_->setVisible(false);
        refresh_->setVisible(false);
    } else {
        state_ = State::CONNECTING;
        setTitle(LocalizedString::getString("MAIN_FB_BUTTON_CONNECTING"));
        deactivate();
        icon_->setVisible(false);
        greyIcon_->setVisible(true);
        refresh_->setVisible(true);
        engine::Action* blink = engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeOut::create(kBlink), engine::FadeIn::create(kBlink)));
        // The blink repeats forever, so the tag is what lets `enableBtn` and `connected` find and
        // stop it.
        blink->setTag(kBlinkTag);
        refresh_->runAction(blink);
    }
    fixPositions();
}

void MainFBButton::connected(engine::Ref* /*sender*/) {
    state_ = State::CONNECTED;
    setTitle(LocalizedString::getString("MAIN_FB_BUTTON_CONNECTED"));
    deactivate();
    for (engine::Node* hidden : {static_cast<engine::Node*>(icon_), static_cast<engine::Node*>(button_),
                                 static_cast<engine::Node*>(greyIcon_), static_cast<engine::Node*>(greyFace_),
                                 static_cast<engine::Node*>(label_), static_cast<engine::Node*>(refresh_)})
        hidden->setVisible(false);
    refresh_->stopActionByTag(kBlinkTag);
    fixPositions();
}

// Disabling stops the touches, while the bright flag changes the look; both are set so that the
// button also appears inactive.
void MainFBButton::deactivate() {
    button_->setEnabled(false);
    button_->setBright(false);
}

// Centres the icon and label as one group on the button, given centred anchors. With the button at
// 300, an icon 40 wide and a label 200 wide, the label goes to 320 and the icon to 200, so the
// group spans 180 to 420.
void MainFBButton::fixPositions() {
    const float iconWidth = icon_->getContentSize().width * icon_->getScaleX();
    const float labelWidth = label_->getContentSize().width * label_->getScaleX();
    label_->setPositionX(button_->getPositionX() + iconWidth / 2.0f);
    // Uses the label's new position, so the label has to be moved first.
    icon_->setPositionX(label_->getPositionX() - labelWidth / 2.0f - iconWidth / 2.0f);
    greyIcon_->setPositionX(icon_->getPositionX());
}

void MainFBButton::setTitle(const std::string& text) {
    label_->setString(text);
}
