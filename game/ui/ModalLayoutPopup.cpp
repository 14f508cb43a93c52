#include "game/ui/ModalLayoutPopup.h"

#include "engine/base/Log.h"
#include "game/data/GameManager.h"

ModalLayoutPopup::~ModalLayoutPopup() {
    engine::safeRelease(layout_);
}

bool ModalLayoutPopup::initWithUI(engine::Node* layout, engine::Node* parent) {
    if (!layout) {
        engine::log("ModalLayoutPopup: no layout");
        return false;
    }
    layout->retain();
    layout_ = layout;
    parent_ = parent;
    return true;
}

void ModalLayoutPopup::show(const std::string& mode) {
    if (shown_) return;
    shown_ = true;
    mode_ = mode;
    managers::GameManager::getInstance()->inputEnabled = false;
    addChild(layout_);
}

void ModalLayoutPopup::hidden() {
    if (!shown_) return;
    shown_ = false;
    layout_->removeFromParent();
    managers::GameManager::getInstance()->inputEnabled = true;
}
