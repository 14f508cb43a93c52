#pragma once

#include "engine/ui/Widget.h"
#include "game/frontend/popups/MapPopup.h"

// New content was downloaded, or there is no room on the device for it. Continue takes the notice
// away: after new content the game settings and the map are read again (the downloaded copies come
// first) and the map is rebuilt with them. It has no close button and leaves the back key alone.
class DownloadPopup : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/storageDownloade_popUp.json";
    static constexpr int TAG_PANEL = 10007;
    static constexpr int kButtonZ = 1000;
    static constexpr int kButtonTitleZ = 1001;

    static DownloadPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<DownloadPopup>(layout, parent, "");
    }
    bool initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton);

    // The storage form (not enough space) or the new-content form.
    void show(bool storage);
    void onClickContinue(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    bool isStorage() const { return storage_; }

private:
    using ModalLayoutPopup::show;
    void setTexts(const char* name, const char* key);

    // Borrowed: widgets of the layout, which the popup holds.
    engine::Node* panel_ = nullptr;
    engine::ui::Widget* continue_ = nullptr;
    bool storage_ = false;
};
