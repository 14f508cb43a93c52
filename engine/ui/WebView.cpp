/*
 * Files each requested URL as loaded or refused; a refusal returns early and leaves url_ at the
 * last page that was loaded.
 */
#include "engine/ui/WebView.h"

namespace engine::ui {

WebView* WebView::create() {
    return createAndInit<WebView>();
}

void WebView::loadURL(const std::string& url) {
    if (shouldStartLoading_ && !shouldStartLoading_(this, url)) {
        refusedURLs_.push_back(url);
        return;
    }
    url_ = url;
    loadedURLs_.push_back(url);
}

Widget* WebView::createCloneInstance() {
    return WebView::create();
}

}  // namespace engine::ui
