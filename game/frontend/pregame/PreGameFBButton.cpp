/*
 * Switches the connect button between two looks, ready and connecting, through enableBtn. A tap or
 * an outside doConnect starts the login and locks the other pre-game buttons; a status change or a
 * time-out event from the social manager brings the ready look back. If the screen opens offline
 * and logged out, the button starts disabled and an extra listener waits for a change of the
 * network status.
 */
#include "game/frontend/pregame/PreGameFBButton.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/Session.h"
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
    // The blink repeats without end and runs on the refresh icon, not on this node, so it has to
    // be stopped by its tag.
    if (parts_.refresh) parts_.refresh->stopActionByTag(kBlinkTag);
}

bool PreGameFBButton::initWithUI(engine::Node* node1, engine::Node* node2) {
    if (!Node::init() || !parts_.bind(node1, node2)) return false;
    LayoutParts::onTouch(parts_.button, this, &PreGameFBButton::onClick);
    auto* social = managers::FBManager::getInstance();
    listeners_.addWithNode(node1, social->fbStatusChanged, [this](engine::EventCustom*) { enableBtn(true); });
    // A time-out also has to release the other buttons, which doConnect locked.
    listeners_.addWithNode(node1, social->fbConnectionTimeOut, [this](engine::EventCustom*) {
        enableBtn(true);
        send(managers::GameManager::getInstance()->names.reactivatePregameButtons);
    });
    // The resting place of the label, read before any shift. enableBtn works from this value, so
    // repeated calls do not make the label drift.
    labelX_ = parts_.label->getPositionX();
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // The move is added to the layout's position, so it must happen just once: a visible width of
    // 640 shifts the icon by 510 to the right and 10 down.
    parts_.refresh->setPosition(parts_.refresh->getPosition() + engine::Vec2(width - 130.0f, -10.0f));
    parts_.refresh->setVisible(false);
    fixPositions();

    if (!social->isLoggedIn() && !gameUtils::InetUtils::getInstance()->hasInet()) {
        parts_.button->setEnabled(false);
        parts_.button->setBright(false);
        // When the session can log in without the player, the login starts at once and the button
        // goes straight to connecting. Otherwise it only becomes ready for a tap.
        listeners_.addWithNode(node1, gameUtils::InetUtils::STATUS_CHANGE, [this](engine::EventCustom*) {
            if (vavir::facebook::Session::canLogInByItself()) {
                managers::FBManager::getInstance()->fbLogin();
                enableBtn(false);
            } else {
                parts_.button->setEnabled(true);
                parts_.button->setBright(true);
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
    // Without a connection only the network check runs: no login starts and no button is locked.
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

// Both looks are built from the same reset, so calling it twice with the same value is harmless: a
// second false stops the running blink instead of stacking another. With the label resting at 200,
// connecting puts it at 170.
void PreGameFBButton::enableBtn(bool enable) {
    // Only the icon's own blink stops: other actions on the shared manager are not this button's.
    parts_.refresh->stopActionByTag(kBlinkTag);
    parts_.icon->setVisible(true);
    parts_.button->setEnabled(enable);
    parts_.button->setBright(enable);
    if (enable) {
        parts_.label->setPositionX(labelX_);
        parts_.label->setString(LocalizedString::getString("PREGAME_FB_BUTTON_CONNECT"));
        parts_.refresh->setVisible(false);
        // The blink may have been stopped halfway through a fade, so full opacity is restored for
        // the next time.
        parts_.refresh->setOpacity(255);
    } else {
        parts_.label->setPositionX(labelX_ - kConnectingShift);
        parts_.label->setString(LocalizedString::getString("PREGAME_FB_BUTTON_CONNECTING"));
        parts_.refresh->setVisible(true);
        // One round is a fade out and a fade in of 0.4 seconds each, 0.8 in all.
        engine::Action* blink = engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeOut::create(kBlink), engine::FadeIn::create(kBlink), nullptr));
        blink->setTag(kBlinkTag);
        parts_.refresh->runAction(blink);
    }
    // Comes after the label's new text and place are set, so the parts are arranged for what is
    // now shown.
    fixPositions();
}

void PreGameFBButton::fixPositions() {
    parts_.fixPositions();
}

void PreGameFBButton::setFBVisible(bool visible) {
    parts_.setVisible(visible);
}
