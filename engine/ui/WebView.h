#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A web page shown in a frame. Nothing is fetched or shown: the URLs asked for are recorded, and
// the frame is an ordinary widget (position, anchor, size, visibility).
class WebView : public Widget {
public:
    static WebView* create();

    void loadURL(const std::string& url);
    // The last URL asked for ("" before any).
    const std::string& getURL() const { return url_; }
    // Every URL asked for, in order.
    const std::vector<std::string>& getLoadedURLs() const { return loadedURLs_; }

protected:
    Widget* createCloneInstance() override;

private:
    std::string url_;
    std::vector<std::string> loadedURLs_;
};

}  // namespace engine::ui
