#include "game/ui/ModalLayoutPopup.h"

#include "engine/base/Log.h"
#include "game/data/GameManager.h"

ModalLayoutPopup::~ModalLayoutPopup() = default;

bool ModalLayoutPopup::initWithUI(engine::Node* layout, engine::Node* parent) {
    if (!layout) {
        engine::log("ModalLayoutPopup: no layout");
        return false;
    }
    layout_ = layout;
    parent_ = parent;
    return true;
}

void ModalLayoutPopup::show(const std::string& mode) {
    if (shown_) return;
    shown_ = true;
    mode_ = mode;
    managers::GameManager::getInstance()->inputEnabled = false;
    addChild(layout_.get());
}

void ModalLayoutPopup::hidden() {
    if (!shown_) return;
    shown_ = false;
    layout_->removeFromParent();
    managers::GameManager::getInstance()->inputEnabled = true;
}
