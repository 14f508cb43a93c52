#include "game/level/popups/LivesPopUp.h"

bool LivesPopUp::initWithUI(engine::Node* layout, engine::Node* parent) {
    if (!ModalLayoutPopup::initWithUI(layout, parent)) return false;
    useBackdrop();
    closeOn("closeXBtn");
    return true;
}

void LivesPopUp::setData(int lives, const std::string& timer, bool /*full*/) {
    if (!isShown()) return;
    lives_ = lives;
    timer_ = timer;
}
