/*
 * Shows a layout as a modal popup by attaching it to this node, and detaches it again.
 * `initWithUI` must succeed before `closeOn` or `show`, since both work on the stored layout, and
 * `useBackdrop` has to come before `show` for the backdrop to appear. The `shown_` flag pairs each
 * switching off of the game's input with one switching on.
 */
#include "game/ui/ModalLayoutPopup.h"

#include "engine/base/Log.h"
#include "engine/ui/Widget.h"
#include "game/data/GameManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/OverlayScreen.h"
#include "game/utils/SoundUtils.h"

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

void ModalLayoutPopup::useBackdrop() {
    if (!backdrop_) backdrop_ = OverlayScreen::create();
}

void ModalLayoutPopup::closeOn(const std::string& buttonName) {
    engine::ui::Widget* button = LayoutParts::find(layout_.get(), buttonName);
    if (!button) {
        engine::log("ModalLayoutPopup: no widget '%s' to close the popup with", buttonName.c_str());
        return;
    }
    button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // The listener stays on the button after hiding, so `shown_` keeps a later tap from
        // playing the click again.
        if (type != engine::ui::Widget::TouchEventType::ENDED || !shown_) return;
        gameUtils::SoundUtils::playClickEffect();
        hidden();
    });
}

void ModalLayoutPopup::show(const std::string& mode) {
    if (shown_) return;
    shown_ = true;
    mode_ = mode;
    managers::GameManager::getInstance()->inputEnabled = false;
    // Added before the layout: with equal z-orders the earlier child is drawn first.
    if (backdrop_) addChild(backdrop_.get());
    addChild(layout_.get());
}

void ModalLayoutPopup::hidden() {
    if (!shown_) return;
    shown_ = false;
    layout_->removeFromParent();
    if (backdrop_) backdrop_->removeFromParent();
    managers::GameManager::getInstance()->inputEnabled = true;
}
