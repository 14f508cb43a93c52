/*
 * Shows and hides the leave-the-level layout and owns the object behind its two buttons. init has
 * to succeed before show, which uses that object unchecked.
 */
#include "game/level/popups/ExitMapPopUp.h"

#include "game/level/popups/ExitGameOptionButton.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"

ExitMapPopUp* ExitMapPopUp::createWithUI(engine::Node* root) {
    return initOrNull(new ExitMapPopUp(), root);
}

ExitMapPopUp::~ExitMapPopUp() = default;

bool ExitMapPopUp::initWithUI(engine::Node* root) {
    if (!Layer::init() || !layout_.init(root, true)) return false;
    buttons_ = ExitGameOptionButton::createWithUI(LayoutParts::child(root, kButtonsTag));
    if (!buttons_) return false;
    return true;
}

void ExitMapPopUp::show() {
    if (shown_) return;
    layout_.addTo(this);
    // Choosing yes switches both buttons off, so they are switched on again for each opening.
    setEnabled(true);
    auto* ads = managers::EventManager::getInstance();
    ads->showInter(ads->names.quit);
    // Later calls return early until hidden clears this, so one opening asks for one ad.
    shown_ = true;
}

void ExitMapPopUp::hidden() {
    layout_.remove();
    shown_ = false;
}

void ExitMapPopUp::setEnabled(bool enabled) {
    buttons_->setEnabled(enabled);
}

void ExitMapPopUp::update(float /*dt*/) {}
