#pragma once

#include "game/frontend/popups/MapPopup.h"

// New content was downloaded, or there is no room for it. This form shows its layout in one of the
// two forms and closes on its continue button; the texts and the map's reload join with the map
// notices' own work.
class DownloadPopup : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/storageDownloade_popUp.json";

    static DownloadPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<DownloadPopup>(layout, parent, "greenBtn");
    }
    void show(bool storage) {
        storage_ = storage;
        ModalLayoutPopup::show(storage ? "storage" : "download");
    }
    bool isStorage() const { return storage_; }

private:
    using ModalLayoutPopup::show;
    bool storage_ = false;
};
