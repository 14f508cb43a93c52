/*
 * Runs one offer of extra moves from sliding in to sliding out, and lets play go on only if moves
 * were granted. `show` opens the offer, `hide` closes it to further grants and starts the slide,
 * and `hideFinish` takes the layout away once the end notification arrives. `shown_` covers the
 * whole time on screen, `waiting_` only the part in which moves are accepted, and `movesGranted_`
 * carries the outcome over to `hideFinish`.
 */
#include "game/level/popups/OutOfMovesPopUp.h"

#include "engine/events/NotificationCenter.h"
#include "game/data/GameManager.h"
#include "game/level/popups/ExtraButton.h"
#include "game/level/popups/ShowAnimation.h"
#include "game/level/widgets/BackButton.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

const managers::GameEventNames& names() {
    return managers::GameManager::getInstance()->names;
}

}  // namespace

OutOfMovesPopUp* OutOfMovesPopUp::createWithUI(engine::Node* root) {
    return initOrNull(new OutOfMovesPopUp(), root);
}

OutOfMovesPopUp::~OutOfMovesPopUp() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool OutOfMovesPopUp::initWithUI(engine::Node* root) {
    if (!Layer::init() || !layout_.init(root, true)) return false;
    slide_ = ShowAnimation::create();
    return true;
}

void OutOfMovesPopUp::show() {
    if (shown_) return;
    engine::Node* root = layout_.getRoot();
    // The buttons are made on the first showing and kept for later ones. If either is missing both
    // are dropped, so `extra_` being set means that the pair is complete, and the next `show`
    // tries again.
    if (!extra_) {
        extra_ = ExtraButton::createWithUI(LayoutParts::child(root, kExtraTag));
        back_ = BackButton::createWithUI(LayoutParts::child(root, kBackTag), true,
                                         [this](bool enabled) { setEnabled(enabled); });
        if (!extra_ || !back_) {
            engine::log("OutOfMovesPopUp: the layout lacks its buttons");
            extra_ = nullptr;
            back_ = nullptr;
            return;
        }
        LayoutParts::setText(LayoutParts::child(root, kTitleTag), "outOfMoves_title",
                             LocalizedString::getString("OUT_OF_MOVES_POPUP_TITLE"), kTitleWidth);
    }
    // Done on every showing, since the button itself is reused.
    extra_->refresh();
    layout_.addTo(this);
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &OutOfMovesPopUp::onShowPopUpAnimation, names().showPopUpAnimation);
    center->addObserver(this, &OutOfMovesPopUp::onEndPopUpAnimation, names().endPopUpAnimation);
    slide_->show(root, clock_.getActionManager());
    gameUtils::SoundUtils::playEffect("audio/level_lost.mp3");
    setEnabled(true);
    shown_ = true;
    waiting_ = true;
    movesGranted_ = false;
}

// `shown_` stays true here because `update` drives the clock only while it is set, and the
// slide-out still needs that clock.
void OutOfMovesPopUp::hide() {
    // Sliding out: no more purchases, no second grant.
    waiting_ = false;
    setEnabled(false);
    slide_->hide(layout_.getRoot(), clock_.getActionManager());
}

void OutOfMovesPopUp::hideFinish() {
    // Undoes the sideways shift of the slide, so that the kept root is back at x 0 for another
    // showing.
    layout_.getRoot()->setPositionX(0.0f);
    layout_.remove();
    shown_ = false;
    waiting_ = false;
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // Only bought moves let play go on; after ending the match the level stays over.
    if (!movesGranted_) return;
    // The moves are reset before the board is activated, so whoever hears the notification finds
    // them already reset.
    managers::GameManager::getInstance()->resetGameMoves();
    engine::NotificationCenter::getInstance()->postNotification(names().activateBoard);
}

// The first call in a showing sets the grant and lets `hide` clear `waiting_`, so a second call
// during the slide-out returns false. The grant must be recorded before the slide ends, as
// `hideFinish` reads it.
bool OutOfMovesPopUp::acceptExtraMoves() {
    if (!waiting_) {
        engine::log("OutOfMovesPopUp: extra moves arrived while none were offered; not granted");
        return false;
    }
    movesGranted_ = true;
    hide();
    return true;
}

void OutOfMovesPopUp::setEnabled(bool enabled) {
    if (extra_) extra_->setEnabled(enabled);
    if (back_) back_->setEnabled(enabled);
}

void OutOfMovesPopUp::update(float dt) {
    if (shown_) clock_.update(dt);
}

void OutOfMovesPopUp::onShowPopUpAnimation(engine::Ref* /*sender*/) {
    hide();
}

void OutOfMovesPopUp::onEndPopUpAnimation(engine::Ref* /*sender*/) {
    hideFinish();
}
