/*
 * Holds a popup's layout and optional backdrop by reference, so both outlive being detached; init
 * must succeed before addTo or remove, which use the root unchecked.
 */
#include "game/level/popups/PopUpLayout.h"

#include "game/utils/OverlayScreen.h"

PopUpLayout::PopUpLayout() = default;

PopUpLayout::~PopUpLayout() = default;

bool PopUpLayout::init(engine::Node* root, bool withOverlay) {
    if (!root) return false;
    root_ = root;
    if (withOverlay) overlay_ = OverlayScreen::create();
    return true;
}

void PopUpLayout::addTo(engine::Node* host) {
    if (overlay_ && !overlay_->getParent()) host->addChild(overlay_.get());
    if (!root_->getParent()) host->addChild(root_.get());
}

void PopUpLayout::remove() {
    if (overlay_) overlay_->removeFromParent();
    root_->removeFromParent();
}
