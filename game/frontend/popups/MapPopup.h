#pragma once

#include <functional>
#include <string>

#include "game/events/CustomListeners.h"
#include "game/ui/ModalLayoutPopup.h"

// What the map's popups share: made on their layout with the map's top bar as owner, shown over the
// dark backdrop with the player's input off, hidden with it back on. The forms still to be completed
// close on one button of their layout.
class MapPopup : public ModalLayoutPopup {
public:
    // The close button may be empty (nothing closes it but its owner).
    bool initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton);
    bool isShowed() const { return isShown(); }

protected:
    // The back key runs `close` while the popup is shown and goes no further. Heard on the layout, so
    // registered once: a popup shown again and again handles one press once.
    void closeOnBackKey(std::function<void()> close);

private:
    gameUtils::CustomListeners backKey_;
};

// Constructs, initialises with the close button and autoreleases; null without a layout.
template <typename T>
T* makeMapPopup(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    T* popup = new T();
    if (!popup->init() || !popup->initWithUI(layout, parent, closeButton)) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}
