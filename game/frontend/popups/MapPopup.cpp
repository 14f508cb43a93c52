#include "game/frontend/popups/MapPopup.h"

bool MapPopup::initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    if (!ModalLayoutPopup::initWithUI(layout, parent)) return false;
    useBackdrop();
    if (!closeButton.empty()) closeOn(closeButton);
    return true;
}
