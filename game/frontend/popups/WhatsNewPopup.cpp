/*
 * Shows a news page in a web view that is created for each showing and dropped on hiding, while
 * the layout around it is reused. show builds the address with pageURL and installs isAllowed as
 * the view's load filter before anything is requested. The continue button and the back key both
 * end in onClickContinue, which reports, clicks and calls hidden.
 */
#include "game/frontend/popups/WhatsNewPopup.h"

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/platform/HttpClient.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

namespace {

const managers::GameEventNames& names() {
    return managers::GameManager::getInstance()->names;
}

}  // namespace

// The popup can be destroyed while still shown, without hidden having run, so the view is detached
// here too.
WhatsNewPopup::~WhatsNewPopup() {
    listeners_.clear();
    if (webView_) webView_->removeFromParent();
}

bool WhatsNewPopup::initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    if (!MapPopup::initWithUI(layout, parent, closeButton)) return false;
    engine::Node* close = LayoutParts::child(layout, TAG_CLOSE);
    close_ = close ? LayoutParts::find(close, "closeXBtn") : nullptr;
    engine::Node* play = LayoutParts::child(layout, TAG_PLAY);
    if (auto* button = play ? LayoutParts::find(play, "playBtn") : nullptr)
        LayoutParts::onTouch(button, this, &WhatsNewPopup::onClickContinue);
    // Once, on the layout: it hears only while the popup is shown.
    listeners_.addWithNode(layout, names().backButton, [this](engine::EventCustom* event) {
        // Keeps the back key from reaching listeners further on. The call below passes ENDED
        // because onClickContinue ignores other touch types; the key thus gives the same report
        // and click sound as the button.
        event->stopPropagation();
        onClickContinue(this, engine::ui::Widget::TouchEventType::ENDED);
    });
    for (const std::string* name : {&names().activateExitSettingMap, &names().deactivateExitSettingMap})
        listeners_.addWithNode(layout, *name, [this](engine::EventCustom* event) { onEvent(event); });
    return true;
}

// The host is inserted as it is, so it must be a bare host name. The other parts are encoded so
// that a "/" or "&" inside one cannot begin a new path segment or parameter.
std::string WhatsNewPopup::pageURL(const std::string& host, const std::string& gameId, int newsId,
                                   const std::string& language) {
    using engine::HttpClient;
    return "https://" + host + "/r/" + HttpClient::urlEncode(gameId) +
           "/whatsnew/whatsnew.html?v=" + HttpClient::urlEncode(std::to_string(newsId)) +
           "&l=" + HttpClient::urlEncode(language);
}

// Compares the parsed origin rather than the text's beginning, so a longer host that merely starts
// with the configured one is refused. Plain http, port 8443 or an address that cannot be parsed is
// refused as well, while path and query are not examined. An empty host allows nothing.
bool WhatsNewPopup::isAllowed(const std::string& host, const std::string& url) {
    if (host.empty()) return false;
    const auto origin = engine::HttpClient::urlOrigin(url);
    return origin && origin->scheme == "https" && origin->port == 443 &&
           origin->host == gameUtils::StringUtils::toLower(host);
}

// The early return matters beyond the texts: a second run would replace webView_ while the first
// view was still attached as a child.
void WhatsNewPopup::show() {
    if (isShown()) return;
    ModalLayoutPopup::show("");
    engine::Node* layout = getLayout();
    if (engine::Node* title = LayoutParts::child(layout, TAG_TITLE))
        LayoutParts::setText(title, "whatsNew_title", LocalizedString::getString("WHATS_NEW_TITLE"));
    if (close_) close_->setVisible(false);
    if (engine::Node* play = LayoutParts::child(layout, TAG_PLAY))
        LayoutParts::setText(play, "play_title", LocalizedString::getString("WHATS_NEW_BTN_CONTINUE"));
    if (engine::Node* none = LayoutParts::child(layout, TAG_NO_NEWS))
        LayoutParts::setText(none, "noNews_title", LocalizedString::getString("WHATS_NEW_NO_NEWS"));
    engine::Node* frame = LayoutParts::child(layout, TAG_FRAME);
    if (frame) frame->setVisible(false);
    if (engine::Node* decor = LayoutParts::child(layout, TAG_DECOR)) decor->setVisible(false);

    const std::string host = gameUtils::EnvironmentUtils::getInstance()->getStaticContentHost();
    webView_ = engine::ui::WebView::create();
    // The host is captured by value, so the filter outlives this call and keeps checking against
    // the host this showing began with. It is set before loadURL so that the first request passes
    // through it too.
    webView_->setOnShouldStartLoading(
        [host](engine::ui::WebView*, const std::string& url) { return isAllowed(host, url); });
    // The frame is hidden but still serves as the placement mark. A frame at (320, 400) puts the
    // view at (370, 600) with the same anchor; without a frame the view keeps its default
    // position.
    if (frame) {
        webView_->setAnchorPoint(frame->getAnchorPoint());
        webView_->setPosition(frame->getPosition() + engine::Vec2(kPageOffsetX, kPageOffsetY));
    }
    webView_->setContentSize(engine::Size(kPageWidth, kPageHeight));
    addChild(webView_.get(), kPageZ);
    const int newsId = managers::DataManager::getInstance()->getMe()->getWhatsNewID();
    if (host.empty()) engine::log("WhatsNewPopup: no static-content host is set; no page is loaded");
    // The view exists even when there is nothing to load; it is only made invisible, and hidden
    // removes it as usual.
    if (newsId == 0 || host.empty()) {
        // The no-news text shows instead.
        webView_->setVisible(false);
        return;
    }
    webView_->loadURL(pageURL(host, gameUtils::EnvironmentUtils::getInstance()->getPlayerIOGameId(), newsId,
                              LocalizedString::getSystemLang()));
}

// Detaches the view before releasing the reference, so getWebView gives null afterwards and the
// next show starts with a fresh view. The null test allows a call when no view exists.
void WhatsNewPopup::hidden() {
    if (webView_) {
        webView_->removeFromParent();
        webView_.reset();
    }
    MapPopup::hidden();
}

void WhatsNewPopup::onClickContinue(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    managers::EventManager::getInstance()->triggerUIInteraction("Conitnue", "Conitnue", "Button", "Map");
    gameUtils::SoundUtils::playClickEffect();
    hidden();
}

// Any event but the activate one disables the button. A layout without a close button is accepted
// by initWithUI, hence the null test.
void WhatsNewPopup::onEvent(engine::EventCustom* event) {
    if (!close_) return;
    const bool on = event->getEventName() == names().activateExitSettingMap;
    close_->setEnabled(on);
    close_->setBright(on);
}
