#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A web page shown in a frame. Nothing is fetched or shown: the URLs asked for are recorded, and
// the frame is an ordinary widget (position, anchor, size, visibility). Every load, the first one
// and any the page would go on to, is asked of the should-start-loading check first; a load it
// refuses does not happen.
class WebView : public Widget {
public:
    using ShouldStartLoading = std::function<bool(WebView* view, const std::string& url)>;

    static WebView* create();

    void loadURL(const std::string& url);
    // Empty: every load goes ahead.
    void setOnShouldStartLoading(ShouldStartLoading check) { shouldStartLoading_ = std::move(check); }
    // The last URL loaded ("" before any).
    const std::string& getURL() const { return url_; }
    // Every URL loaded, in order.
    const std::vector<std::string>& getLoadedURLs() const { return loadedURLs_; }
    // Every URL the check refused, in order.
    const std::vector<std::string>& getRefusedURLs() const { return refusedURLs_; }

protected:
    Widget* createCloneInstance() override;

private:
    std::string url_;
    std::vector<std::string> loadedURLs_;
    std::vector<std::string> refusedURLs_;
    ShouldStartLoading shouldStartLoading_;
};

}  // namespace engine::ui
