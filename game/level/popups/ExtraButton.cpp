/*
 * Sells extra moves from a layout's button: a tap starts the purchase, and the store's answer to
 * it, be it bought, cancelled or failed, gives the button back. The owner's wish (enabled_) and
 * the running purchase (pending_) are kept apart, so a change asked for during a purchase takes
 * effect when the answer comes. The price label is filled at creation and again on each refresh().
 */
#include "game/level/popups/ExtraButton.h"

#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/services/IAPManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

ExtraButton* ExtraButton::createWithUI(engine::Node* node) {
    return initOrNull(new ExtraButton(), node);
}

bool ExtraButton::initWithUI(engine::Node* node) {
    button_ = LayoutParts::find<engine::ui::Button>(node, "xtraMovesBtn");
    auto* title = LayoutParts::find<engine::ui::TextBMFont>(node, "extraMoves_title");
    price_ = LayoutParts::find<engine::ui::TextBMFont>(node, "extraMovesPrice_label");
    if (!button_ || !title || !price_) return false;
    title->setString(LocalizedString::getString("OUT_OF_MOVES_BTN_EXTRA"));
    refresh();
    LayoutParts::onTouch(button_, this, &ExtraButton::onClick);

    auto* store = managers::IAPManager::getInstance();
    auto ended = [this](engine::EventCustom* event) { onPurchaseEnded(event); };
    storeListeners_.addWithNode(button_, store->iap_on_purchased, ended);
    storeListeners_.addWithNode(button_, store->iap_on_cancelled, ended);
    storeListeners_.addWithNode(button_, store->iap_on_failed, ended);
    return true;
}

void ExtraButton::refresh() {
    auto* store = managers::IAPManager::getInstance();
    price_->setString(store->getFormattedPrice(store->itemExtraMoves, kFallbackPrice));
    LocalizedString::adjustsLabelToFitWidth(price_, kPriceWidth, false);
}

void ExtraButton::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || pending_) return;
    gameUtils::SoundUtils::playClickEffect();
    auto* store = managers::IAPManager::getInstance();
    // Without a store no purchase starts (the store says so), and the button stays usable.
    if (store->isAvailable()) {
        // Set before buy(), so an answer that comes during that call is not dropped by the
        // pending_ test, which would leave the button disabled.
        pending_ = true;
        button_->setEnabled(false);
    }
    store->buy(store->itemExtraMoves);
}

void ExtraButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    button_->setEnabled(enabled && !pending_);
}

void ExtraButton::onPurchaseEnded(engine::EventCustom* event) {
    if (!pending_) return;
    const auto* info = static_cast<const managers::TransactionInfo*>(event->getUserData());
    // An answer naming another product is not this button's. One without data or without a product
    // name counts as its own, or the button could stay disabled.
    if (info && !info->productName.empty() &&
        info->productName != managers::IAPManager::getInstance()->itemExtraMoves)
        return;
    pending_ = false;
    button_->setEnabled(enabled_);
}
