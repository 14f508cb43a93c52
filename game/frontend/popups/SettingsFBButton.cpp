/*
 * Runs the log-in and log-out button of the settings, with a blinking icon while the network
 * works. A log-in goes from `startLogin` to the waiting look, and a status change or time-out
 * brings the button back through `enableBtn(true)`. A log-out has no way back: it waits a fixed
 * delay and then asks for the map to be refreshed. During both, the game's shared
 * `settingsEnabled` is false, and an event tells the rest of the settings that leaving is off.
 */
#include "game/frontend/popups/SettingsFBButton.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/Session.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"

namespace {

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

// The width as the parent sees it: a label 100 wide at scale 0.5 takes up 50.
float widthOf(const engine::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

}  // namespace

SettingsFBButton* SettingsFBButton::createWithUI(engine::Node* node) {
    return initOrNull(new SettingsFBButton(), node);
}

// The delayed restart and the listeners capture this object, so neither may outlive it.
SettingsFBButton::~SettingsFBButton() {
    listeners_.clear();
    stopAllActions();
}

// All parts are looked up before anything is attached, so a false return leaves the settings node
// without half a button.
bool SettingsFBButton::initWithUI(engine::Node* node) {
    if (!Node::init() || !node) return false;
    engine::ui::Widget* status = engine::ui::LayoutReader::widgetFromJsonFile(kStatusLayout);
    if (!status) return false;
    button_ = LayoutParts::find(node, "fbConnectBtn");
    connectLabel_ = LayoutParts::find(node, "connect_label");
    icon_ = LayoutParts::find(node, "fbIcon");
    logOutLabel_ = LayoutParts::find(node, "logOut_label");
    logOutIcon_ = LayoutParts::find(node, "fbIcon_logOut");
    refresh_ = LayoutParts::find(status, "refresh_icon");
    auto* check = LayoutParts::find(status, "check_icon");
    auto* cross = LayoutParts::find(status, "cross_icon");
    if (!button_ || !connectLabel_ || !icon_ || !logOutLabel_ || !logOutIcon_ || !refresh_ || !check ||
        !cross)
        return false;
    node->addChild(status);
    // Its listeners hear while the settings show.
    node->addChild(this);
    check->setVisible(false);
    cross->setVisible(false);
    LayoutParts::onTouch(button_, this, &SettingsFBButton::onClick);
    LayoutParts::setText(connectLabel_, LocalizedString::getString("PREGAME_FB_BUTTON_CONNECT"));
    LayoutParts::setText(logOutLabel_, LocalizedString::getString("SETTINGS_POPUP_LOGOUT_FB"));
    // The offset is added to the place the icon has in its own layout, and the screen width makes
    // it follow the device.
    refresh_->setPosition(
        refresh_->getPosition() +
        engine::Vec2(gameUtils::ResolutionUtils::getInstance()->getScreenWidth() + kRefreshOffsetX,
                     kRefreshOffsetY));
    refresh_->setVisible(false);
    // Must follow the texts above, because the label widths decide where the icons go.
    fixPositions();

    auto* social = managers::FBManager::getInstance();
    if (social->isLoggedIn()) {
        icon_->setVisible(false);
        connectLabel_->setVisible(false);
    } else {
        logOutIcon_->setVisible(false);
        logOutLabel_->setVisible(false);
        if (!gameUtils::InetUtils::getInstance()->hasInet()) {
            setEnabledLook(false);
            // When the network changes, a session that can log in by itself does so without a tap;
            // otherwise the button is given back to the player.
            listeners_.addWithNode(this, gameUtils::InetUtils::STATUS_CHANGE, [this](engine::EventCustom*) {
                if (vavir::facebook::Session::canLogInByItself()) {
                    startLogin();
                } else {
                    setEnabledLook(true);
                }
            });
        }
    }
    listeners_.addWithNode(this, social->fbStatusChanged, [this](engine::EventCustom*) { enableBtn(true); });
    listeners_.addWithNode(this, social->fbConnectionTimeOut,
                           [this](engine::EventCustom*) { enableBtn(true); });
    return true;
}

void SettingsFBButton::setEnabledLook(bool enabled) {
    button_->setEnabled(enabled);
    button_->setBright(enabled);
}

void SettingsFBButton::dispatch(const std::string& name) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// Shared by the tap and the return of the network. The settings stay locked until
// `enableBtn(true)` sets the flag again and sends the matching activate event.
void SettingsFBButton::startLogin() {
    managers::FBManager::getInstance()->fbLogin();
    enableBtn(false);
    game()->settingsEnabled = false;
    dispatch(game()->names.deactivateExitSettingMap);
}

// Taps are dropped while `settingsEnabled` is false, which covers a log-in or log-out under way.
// Without a network the tap just starts a check. A logged-in player gets a question first; the
// dialog is made on the first such tap and shown again on later ones.
void SettingsFBButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !game()->settingsEnabled) return;
    gameUtils::SoundUtils::playClickEffect();
    auto* inet = gameUtils::InetUtils::getInstance();
    if (!inet->hasInet()) {
        inet->inetCheck();
        return;
    }
    if (managers::FBManager::getInstance()->isLoggedIn()) {
        if (!confirmation_) {
            confirmation_ = LogInOutPopup::createWithUI(this);
            if (!confirmation_) return;
            confirmation_->setAsLogOut();
        }
        confirmation_->show();
        return;
    }
    setEnabledLook(false);
    managers::EventManager::getInstance()->triggerOptions("mapOptions", "fbLogIn");
    startLogin();
}

// The old blink is stopped by its tag first, otherwise a second call would run two fades on one
// icon. A full cycle lasts twice `kBlink`.
void SettingsFBButton::blink() {
    refresh_->stopActionByTag(kBlinkTag);
    refresh_->setVisible(true);
    engine::Action* blinking = engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(kBlink), engine::FadeIn::create(kBlink)));
    blinking->setTag(kBlinkTag);
    refresh_->runAction(blinking);
}

void SettingsFBButton::enableBtn(bool enable) {
    if (enable) {
        // Logging out can itself raise the status event that leads here. Without this check the
        // button and the exit would come back before the restart.
        if (loggingOut_) return;
        LayoutParts::setText(connectLabel_, LocalizedString::getString("PREGAME_FB_BUTTON_CONNECT"));
        fixPositions();
        setEnabledLook(true);
        // Only the icon's blink: the other actions under way are not the button's to stop.
        refresh_->stopActionByTag(kBlinkTag);
        refresh_->setVisible(false);
        game()->settingsEnabled = true;
        dispatch(game()->names.activateExitSettingMap);
        return;
    }
    LayoutParts::setText(connectLabel_, LocalizedString::getString("PREGAME_FB_BUTTON_CONNECTING"));
    fixPositions();
    setEnabledLook(false);
    blink();
}

// The flag is set before `fbLogout`, so a status event raised during that call already meets the
// check in `enableBtn`.
void SettingsFBButton::logout() {
    loggingOut_ = true;
    setEnabledLook(false);
    managers::EventManager::getInstance()->triggerOptions("mapOptions", "fbLogOut");
    managers::FBManager::getInstance()->fbLogout();
    blink();
    // The delay runs as an action of this node, so it ends with the node if the settings are
    // destroyed first.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRestartDelay),
                                       engine::CallFunc::create([this] { doRestart(); })));
    game()->settingsEnabled = false;
    dispatch(game()->names.deactivateExitSettingMap);
}

void SettingsFBButton::doRestart() {
    dispatch(game()->names.refreshMap);
}

// Centres icon and label as a pair on the button, given centred anchors. With the button at 200,
// an icon of 40 and a label of 100, the label's centre goes to 220 and the icon's to 150; together
// they span 130 to 270, whose middle is 200. The label is placed first because the icon is
// measured from it, and a changed text needs this call again.
void SettingsFBButton::fixPositions() {
    connectLabel_->setPositionX(button_->getPositionX() + widthOf(icon_) / 2.0f);
    icon_->setPositionX(connectLabel_->getPositionX() - widthOf(connectLabel_) / 2.0f -
                        widthOf(icon_) / 2.0f);
    logOutLabel_->setPositionX(button_->getPositionX() + widthOf(logOutIcon_) / 2.0f);
    logOutIcon_->setPositionX(logOutLabel_->getPositionX() - widthOf(logOutLabel_) / 2.0f -
                              widthOf(logOutIcon_) / 2.0f);
}
