#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/WebView.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/frontend/popups/MapPopup.h"

namespace engine {
class EventCustom;
}

// The game's news: the page of the backend's static-content service in a web view, over https from
// the configured host and no other, or a no-news text while the player has no news (id 0). The back
// key and its continue button close it.
class WhatsNewPopup : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/whatsNew_popUp.json";
    static constexpr int TAG_TITLE = 10982;
    static constexpr int TAG_CLOSE = 10977;
    static constexpr int TAG_PLAY = 10993;
    static constexpr int TAG_FRAME = 10983;
    static constexpr int TAG_NO_NEWS = 11097;
    static constexpr int TAG_DECOR = 11087;
    static constexpr float kPageWidth = 550.0f;
    static constexpr float kPageHeight = 600.0f;
    static constexpr float kPageOffsetX = 50.0f;
    static constexpr float kPageOffsetY = 200.0f;
    static constexpr int kPageZ = 3;

    static WhatsNewPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<WhatsNewPopup>(layout, parent, "");
    }
    ~WhatsNewPopup() override;
    bool initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton);

    // The page's address for the news id and language on the host: https, the parts URL-encoded.
    static std::string pageURL(const std::string& host, const std::string& gameId, int newsId,
                               const std::string& language);
    // Whether the web view may load the address: https on the host's default port, nothing else.
    static bool isAllowed(const std::string& host, const std::string& url);

    void show();
    void hidden() override;
    void onClickContinue(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The settings' events enable or disable the close button.
    void onEvent(engine::EventCustom* event);
    void update(float /*dt*/) override {}
    // The web view of the current showing (null while hidden).
    engine::ui::WebView* getWebView() const { return webView_.get(); }

private:
    using ModalLayoutPopup::show;

    engine::RefPtr<engine::ui::WebView> webView_;
    // Borrowed: the layout's close button, which the popup holds.
    engine::ui::Widget* close_ = nullptr;
    gameUtils::CustomListeners listeners_;
};
