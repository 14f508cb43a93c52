/*
 * Shows the lives popup and runs its two ways to more lives, the refill purchase and the request
 * to friends. show() sets the texts and the first state of the ask button; after that each
 * setData() call decides again which buttons work, from the life count, the network and
 * connecting_. That flag covers the time from the start of a login to an answer from the social
 * manager. The social and back-key listeners stay registered between showings, while the store and
 * connectivity ones are dropped by hidden().
 */
#include "game/level/popups/LivesPopUp.h"

#include <algorithm>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/IAPManager.h"
#include "game/services/facebook/Session.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

namespace {

float scaledWidth(const engine::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

void setBright(engine::ui::Button* button, bool enabled) {
    button->setEnabled(enabled);
    button->setBright(enabled);
}

}  // namespace

// The handlers capture this, so they are removed before any member or the base goes.
LivesPopUp::~LivesPopUp() {
    store_.clear();
    connectivity_.clear();
    listeners_.clear();
}

bool LivesPopUp::initWithUI(engine::Node* layout, engine::Node* parent) {
    if (!ModalLayoutPopup::initWithUI(layout, parent)) return false;
    useBackdrop();
    engine::Node* refill = LayoutParts::child(layout, kRefill);
    engine::Node* ask = LayoutParts::child(layout, kAsk);
    engine::Node* lives = LayoutParts::child(layout, kLives);
    timerPanel_ = LayoutParts::child(layout, kTimer);
    if (!refill || !ask || !lives || !timerPanel_ || !LayoutParts::child(layout, kClose) ||
        !LayoutParts::child(layout, kTitle))
        return false;
    close_ = LayoutParts::find<engine::ui::Button>(LayoutParts::child(layout, kClose), "closeXBtn");
    refill_ = LayoutParts::find<engine::ui::Button>(refill, "refillBtn");
    ask_ = LayoutParts::find<engine::ui::Button>(ask, "askBtn");
    askTitle_ = LayoutParts::find<engine::ui::TextBMFont>(ask, "askFriends_title");
    refillTitle_ = LayoutParts::find<engine::ui::TextBMFont>(refill, "refillNow_title");
    price_ = LayoutParts::find<engine::ui::TextBMFont>(refill, "price_label");
    count_ = LayoutParts::find<engine::ui::TextBMFont>(lives, "livesAmount_label");
    timer_ = LayoutParts::find<engine::ui::TextBMFont>(timerPanel_, "timmer_label");
    in_ = LayoutParts::find<engine::ui::TextBMFont>(timerPanel_, "in_title");
    if (!close_ || !refill_ || !ask_ || !askTitle_ || !refillTitle_ || !price_ || !count_ || !timer_ || !in_)
        return false;
    for (const char* hidden : {"livesIn_label", "plusSign", "moreLives_title", "bg"}) {
        if (engine::ui::Widget* widget = LayoutParts::find(lives, hidden)) widget->setVisible(false);
    }
    LayoutParts::onTouch(close_, this, &LivesPopUp::onClickClose);
    LayoutParts::onTouch(refill_, this, &LivesPopUp::onClickAdd);
    LayoutParts::onTouch(ask_, this, &LivesPopUp::onClickAsk);
    auto* social = managers::FBManager::getInstance();
    // The end of a login can be a success or not, so onEvent() looks at the result; a status
    // change or a time-out goes to enableBtn(), which returns the button to its connect state
    // without a check.
    listeners_.addWithNode(layout, social->loginConnectionEnd,
                           [this](engine::EventCustom* e) { onEvent(e); });
    listeners_.addWithNode(layout, social->fbStatusChanged, [this](engine::EventCustom* e) { enableBtn(e); });
    listeners_.addWithNode(layout, social->fbConnectionTimeOut,
                           [this](engine::EventCustom* e) { enableBtn(e); });
    // The layout is in the scene only while shown, so one listener serves every showing.
    listeners_.addWithNode(layout, managers::GameManager::getInstance()->names.backButton,
                           [this](engine::EventCustom* event) {
                               // The back key closes this popup and nothing under it.
                               event->stopPropagation();
                               gameUtils::SoundUtils::playClickEffect();
                               hidden();
                           });
    return true;
}

void LivesPopUp::show(const std::string& mode) {
    if (isShown()) return;
    ModalLayoutPopup::show(mode);
    engine::Node* layout = getLayout();
    LayoutParts::setText(LayoutParts::child(layout, kTitle), "yourLives_title",
                         LocalizedString::getString("LIVES_POPUP_TITLE"));

    engine::Node* refill = LayoutParts::child(layout, kRefill);
    refillTitle_->setString(LocalizedString::getString("LIVES_POPUP_REFILL_NOW"));
    LayoutParts::setText(refill, "refillNow2_title",
                         LocalizedString::getString("LIVES_POPUP_REFILL_DESCRIPTION"));
    auto* store = managers::IAPManager::getInstance();
    price_->setString(store->getFormattedPrice(store->itemRefillLives, kRefillFallback));
    // The title and the price side by side, centred on the button.
    refillTitle_->setPositionX(refill_->getPositionX() - scaledWidth(price_) / 2.0f - 10.0f);
    // With the button at x 200, a title 120 wide and a price 60 wide, the title goes to 200 - 30 -
    // 10 = 160 and the price to 160 + 60 + 30 + 10 = 260, which leaves 10 points between them if
    // both are anchored at their centres.
    price_->setPositionX(refillTitle_->getPositionX() + scaledWidth(refillTitle_) / 2.0f +
                         scaledWidth(price_) / 2.0f + 10.0f);

    // A login can still be running from an earlier showing, since hiding the popup does not reset
    // connecting_.
    if (managers::FBManager::getInstance()->isLoggedIn()) {
        askTitle("LIVE_POPUP_BTN_ASK_FRIEND_IDLE");
    } else if (connecting_) {
        askTitle("LIVE_POPUP_BTN_ASK_FRIEND_CONNECTING");
        setAskButton(false);
    } else {
        askTitle("LIVE_POPUP_BTN_ASK_FRIEND_CONNECT");
    }
    if (!gameUtils::InetUtils::getInstance()->hasInet()) {
        setAskButton(false);
        // hidden() empties this set, so the test keeps a single handler per showing.
        if (connectivity_.empty())
            connectivity_.add(gameUtils::InetUtils::STATUS_CHANGE,
                              [this](engine::EventCustom*) { onConnectivity(); });
    }

    LayoutParts::setText(LayoutParts::child(layout, kTimer), "livesAmount_label", "1");
    in_->setString(LocalizedString::getString("LIVES_POPUP_IN_COUNT"));
    managers::EventManager::getInstance()->showInter("IAP Store");
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.reactivatePregameButtons);
}

void LivesPopUp::hidden() {
    if (!isShown()) return;
    // A purchase that completes after closing finds no handler here; listeners_ stays for the next
    // showing.
    store_.clear();
    connectivity_.clear();
    ModalLayoutPopup::hidden();
}

void LivesPopUp::setData(int lives, const std::string& timer, bool full) {
    if (!isShown()) return;
    // The life taken by the running level is added back before the cap and the comparison with the
    // maximum: 4 left in "pause" shows as 5, and with a maximum of 5 both buttons go off.
    if (getMode() == "pause" && managers::GameManager::getInstance()->lifeTaken) ++lives;
    lives = std::min(lives, kMaxShownLives);
    count_->setString(gameUtils::StringUtils::convertInt(lives));
    timer_->setString(timer);
    // The timer follows the word before it, whose width depends on the language: in_ at x 100 and
    // 40 wide puts it at 100 + 20 + 10 = 130.
    timer_->setPositionX(in_->getPositionX() + in_->getContentSize().width / 2.0f + 10.0f);
    timerPanel_->setVisible(!full);
    const int max = managers::DataManager::getInstance()->getMe()->getMaxLives();
    // Runs on each feed and so overrides what other methods set on the button; a login under way
    // keeps it disabled only through connecting_.
    setAskButton(lives != max && gameUtils::InetUtils::getInstance()->hasInet() && !connecting_);
    setBright(refill_, lives != max);
}

void LivesPopUp::onClickClose(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    hidden();
}

void LivesPopUp::onClickAdd(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    // Registered before buy(), so an answer given during that call is heard.
    setupBuyListeners();
    auto* store = managers::IAPManager::getInstance();
    store->buy(store->itemRefillLives);
}

void LivesPopUp::onClickAsk(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    auto* social = managers::FBManager::getInstance();
    if (social->isLoggedIn()) {
        hidden();
        std::string kind = "lifes";
        // The event carries the address of a local string, so listeners must read it during the
        // dispatch and copy what they keep.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            managers::GameManager::getInstance()->names.openAsk, &kind);
        return;
    }
    social->fbLogin();
    askTitle("LIVE_POPUP_BTN_ASK_FRIEND_CONNECTING");
    setAskButton(false);
    connecting_ = true;
}

void LivesPopUp::setupBuyListeners() {
    // After a cancelled or failed purchase the handler is still there, so a new tap must not add a
    // second one.
    if (!store_.empty()) return;
    store_.add(managers::IAPManager::getInstance()->iap_on_purchased,
               [this](engine::EventCustom*) { hidden(); });
}

void LivesPopUp::enableBtn(engine::EventCustom* /*event*/) {
    askTitle("LIVE_POPUP_BTN_ASK_FRIEND_CONNECT");
    setAskButton(true);
    connecting_ = false;
}

void LivesPopUp::onEvent(engine::EventCustom* /*event*/) {
    // A login that ended without success changes nothing here; the connect title and connecting_
    // are reset by enableBtn().
    if (!managers::FBManager::getInstance()->isLoggedIn()) return;
    askTitle("LIVE_POPUP_BTN_ASK_FRIEND_IDLE");
    setAskButton(true);
    connecting_ = false;
}

void LivesPopUp::onConnectivity() {
    // Where the session can log in on its own, the login starts without a tap and enters the same
    // state as onClickAsk(); elsewhere the button just becomes usable.
    if (vavir::facebook::Session::canLogInByItself()) {
        managers::FBManager::getInstance()->fbLogin();
        askTitle("LIVE_POPUP_BTN_ASK_FRIEND_CONNECTING");
        setAskButton(false);
        connecting_ = true;
    } else {
        setAskButton(true);
    }
}

void LivesPopUp::setAskButton(bool enabled) {
    setBright(ask_, enabled);
}

void LivesPopUp::askTitle(const std::string& key) {
    askTitle_->setString(LocalizedString::getString(key));
    LocalizedString::adjustsLabelToFitWidth(askTitle_, kAskWidth, false);
}

int LivesPopUp::getShownLives() const {
    // atoi() gives 0 for text that does not start with a number.
    return std::atoi(count_->getString().c_str());
}

std::string LivesPopUp::getTimer() const {
    return timer_->getString();
}

bool LivesPopUp::isTimerShown() const {
    return timerPanel_->isVisible();
}
