#include "engine/ui/WebView.h"

namespace engine::ui {

WebView* WebView::create() {
    return createAndInit<WebView>();
}

void WebView::loadURL(const std::string& url) {
    url_ = url;
    loadedURLs_.push_back(url);
}

Widget* WebView::createCloneInstance() {
    return WebView::create();
}

}  // namespace engine::ui
