/*
 * Fills a purchase popup for one booster out of a fixed table. setBoosterId copies the table row
 * into plain members (texts, prices, clip name and place), and show later writes those members
 * into the layout, connects the buttons and starts the clip. The product ids are not stored: they
 * are looked up from the booster id when prices are fetched and again when a buy button is
 * released. hidden throws the clip away, and the next show makes a new one from the stored name.
 */
#include "game/level/popups/BoosterBuyPopup.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextBMFont.h"
#include "game/services/IAPManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

namespace {

using gameUtils::StringUtils;

// One booster's row: localization keys for the three message lines, the single price and the
// title, then the clip's animation name and its position in the layout.
struct BoosterOffer {
    int id;
    const char* lineKeys[3];
    const char* priceKey;
    const char* titleKey;
    const char* clip;
    float x;
    float y;
};

// The ids here must match those in kBoosterProducts below; an id found in one table alone would
// give texts without products, or products that setBoosterId can't reach.
constexpr BoosterOffer kOffers[] = {
    {5001,
     {"BOOSTER_BUY_MR_LINE1", "BOOSTER_BUY_MR_LINE2", "BOOSTER_BUY_MR_LINE3"},
     "BOOSTER_BUY_MR_PRICE",
     "BOOSTER_BUY_MOOD_RESET",
     "moodRelief_tut",
     340.0f,
     550.0f},
    {5002,
     {"BOOSTER_BUY_SM_LINE1", "BOOSTER_BUY_SM_LINE2", "BOOSTER_BUY_SM_LINE3"},
     "BOOSTER_BUY_SM_PRICE",
     "BOOSTER_BUY_SPECIAL_MIX",
     "specialMix_tut",
     340.0f,
     600.0f},
    {5000,
     {"BOOSTER_BUY_DC_LINE1", "BOOSTER_BUY_DC_LINE2", "BOOSTER_BUY_DC_LINE3"},
     "BOOSTER_BUY_DC_PRICE",
     "BOOSTER_BUY_DOUBLE_CASH",
     "doubleTip_tut",
     340.0f,
     550.0f},
};

// Content size leaves out the node's own scale, so it is multiplied in to get the width a shrunken
// label really takes up. Null counts as 0.
float scaledWidth(engine::Node* node) {
    return node ? node->getContentSize().width * node->getScale() : 0.0f;
}

// Drops " [X]" and puts the count in place of "[Y]": "Get [Y] [X]" with a count of 7 becomes "Get
// 7".
std::string buttonText(const std::string& text, int count) {
    return StringUtils::replaceString(StringUtils::replaceString(text, " [X]", ""), "[Y]",
                                      std::to_string(count));
}

}  // namespace

namespace {

// The single product and the pack of 7 of each item.
constexpr PurchasePopup::StoreOffer kBoosterProducts[] = {
    {5000, &managers::IAPManager::itemDoubleCash, &managers::IAPManager::itemBoosterBundle6},
    {5002, &managers::IAPManager::itemSpecialMix, &managers::IAPManager::itemBoosterBundle1},
    {5001, &managers::IAPManager::itemMoodReset, &managers::IAPManager::itemBoosterBundle7},
};

}  // namespace

std::string BoosterBuyPopup::singleProduct() const {
    return productOf(kBoosterProducts, boosterId_, false);
}

std::string BoosterBuyPopup::packProduct() const {
    return productOf(kBoosterProducts, boosterId_, true);
}

// Changing the booster while the popup is up changes the stored values but not the labels, which
// are written in show. The buy buttons, however, would already use the new id.
void BoosterBuyPopup::setBoosterId(int id) {
    const BoosterOffer* offer = nullptr;
    for (const BoosterOffer& candidate : kOffers) {
        if (candidate.id == id) offer = &candidate;
    }
    if (!offer) return;
    // Set before the prices below, since singleProduct and packProduct look up their product by
    // this member.
    boosterId_ = id;
    setMessage(LocalizedString::getString(offer->lineKeys[0]), LocalizedString::getString(offer->lineKeys[1]),
               LocalizedString::getString(offer->lineKeys[2]));
    setTitle(LocalizedString::getString(offer->titleKey));
    clipName_ = offer->clip;
    clipX_ = offer->x;
    clipY_ = offer->y;
    auto* store = managers::IAPManager::getInstance();
    const std::string button = LocalizedString::getString("BOOSTER_BUY_BTN");
    setButtonMessage(
        button, store->getFormattedPrice(singleProduct(), LocalizedString::getString(offer->priceKey)), 1);
    setButtonOfferMessage(button, store->getFormattedPrice(packProduct(), kPackFallback), kPackCount);
}

void BoosterBuyPopup::setMessage(const std::string& line1, const std::string& line2,
                                 const std::string& line3) {
    lines_[0] = line1;
    lines_[1] = line2;
    lines_[2] = line3;
}

void BoosterBuyPopup::setTitle(const std::string& text) {
    title_ = text;
}

void BoosterBuyPopup::setButtonMessage(const std::string& text, const std::string& price, int count) {
    singleText_ = buttonText(text, count);
    singlePrice_ = price;
}

void BoosterBuyPopup::setButtonOfferMessage(const std::string& text, const std::string& price, int count) {
    packText_ = buttonText(text, count);
    packPrice_ = price;
}

// Unlike the other setters this acts on the layout at once. The old clip is taken off first, so
// two clips can't overlap; if the new armature can't be made, none is left. The animation plays at
// half speed, and the position is in the layout's coordinates.
void BoosterBuyPopup::setAnimationId(const std::string& name, float x, float y) {
    if (clip_) clip_->removeFromParent();
    clip_ = engine::Armature::create(kClipArmature);
    if (!clip_) return;
    clip_->getAnimation()->setSpeedScale(0.5f);
    clip_->getAnimation()->play(name);
    clip_->setPosition(x, y);
    getLayout()->addChild(clip_.get(), 2000);
}

// A second call while the popup is up does nothing, which also keeps the clip from restarting.
// Labels, touch handlers and clip are set again on every real opening.
void BoosterBuyPopup::show(bool inGame) {
    if (isShown()) return;
    PurchasePopup::show(inGame);
    engine::Node* root = getLayout();
    if (auto* close = LayoutParts::find(LayoutParts::child(root, kCloseTag), "closeXBtn"))
        LayoutParts::onTouch(close, this, &BoosterBuyPopup::onClickClose);
    if (auto* title = dynamic_cast<engine::ui::TextBMFont*>(
            engine::ui::Helper::seekWidgetByTag(LayoutParts::child(root, kTitleTag), kTitleLabelTag))) {
        title->setString(title_);
        // The scale is put back to 1 before fitting, so that the fit for an earlier, longer title
        // doesn't carry over to this one.
        title->setScale(1.0f);
        LocalizedString::adjustsLabelToFitWidth(title, kTitleWidth, false);
    }
    engine::Node* message = LayoutParts::child(root, kMessageTag);
    const int lineTags[] = {5, 7, 9};
    for (int i = 0; i < 3; ++i)
        LayoutParts::setText(engine::ui::Helper::seekWidgetByTag(message, lineTags[i]), lines_[i]);
    showOffer(kSingleTag, singleText_, singlePrice_, false, &BoosterBuyPopup::onClickBuy);
    showOffer(kPackTag, packText_, packPrice_, true, &BoosterBuyPopup::onClickBuyOffer);
    if (!clipName_.empty()) setAnimationId(clipName_, clipX_, clipY_);
}

// Both offers share this layout code and differ in their tag, handler and savings icon. Without a
// buy button the offer is left as it is.
void BoosterBuyPopup::showOffer(int tag, const std::string& text, const std::string& price, bool savings,
                                void (BoosterBuyPopup::*handler)(engine::Ref*,
                                                                 engine::ui::Widget::TouchEventType)) {
    engine::Node* offer = LayoutParts::child(getLayout(), tag);
    auto* button = LayoutParts::find(offer, "buyBtn");
    if (!button) return;
    LayoutParts::onTouch(button, this, handler);
    auto* label = engine::ui::Helper::seekWidgetByTag(offer, kButtonTextTag);
    auto* priceLabel = engine::ui::Helper::seekWidgetByTag(offer, kPriceTag);
    // The texts go in before anything is measured, because the positions below depend on the
    // widths of the new strings.
    LayoutParts::setText(label, text);
    LayoutParts::setText(priceLabel, price);
    if (label && priceLabel) {
        // With the button at x 200, a text 100 wide and a price 60 wide, the text goes to 100 + 30
        // = 130 and the price to 130 + 50 + 30 + 3 = 213. With centred anchors that leaves a gap
        // of 3 between them.
        const float textX = button->getPositionX() / 2 + scaledWidth(priceLabel) / 2;
        label->setPositionX(textX);
        priceLabel->setPositionX(textX + scaledWidth(label) / 2 + scaledWidth(priceLabel) / 2 + 3.0f);
    }
    if (auto* icon = LayoutParts::find(offer, "savingIcon_holder")) {
        icon->setVisible(savings);
        // The icon must not take touches meant for the buy button.
        icon->setTouchEnabled(false);
        // Measured from the text's left edge, so it has to follow the placing above: in the same
        // example 130 - 50 - 107 = -27.
        if (savings && label) icon->setPositionX(label->getPositionX() - scaledWidth(label) / 2 - 107.0f);
    }
}

void BoosterBuyPopup::hidden() {
    if (!isShown()) return;
    PurchasePopup::hidden();
    if (clip_) clip_->removeFromParent();
    // Letting go of the reference as well frees the clip and makes getClip return null while the
    // popup is closed.
    clip_ = nullptr;
}

void BoosterBuyPopup::onClickClose(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    hidden();
}

void BoosterBuyPopup::onClickBuy(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    // An empty product means that no booster was set, so there is nothing to buy; the popup stays
    // open.
    if (const std::string product = singleProduct(); !product.empty()) buyProduct(product);
}

void BoosterBuyPopup::onClickBuyOffer(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    if (const std::string product = packProduct(); !product.empty()) buyProduct(product);
}

void BoosterBuyPopup::onPurchased(const std::string& /*product*/) {
    // In a level the bar's counters follow the player's record; before a level the purchase is done.
    if (!isInGame()) hidden();
}

// The three button getters search the layout on each call and keep no pointer of their own; show
// connects its handlers through the same tags and names.
engine::ui::Widget* BoosterBuyPopup::getCloseButton() const {
    return LayoutParts::find(LayoutParts::child(getLayout(), kCloseTag), "closeXBtn");
}

engine::ui::Widget* BoosterBuyPopup::getBuyButton() const {
    return LayoutParts::find(LayoutParts::child(getLayout(), kSingleTag), "buyBtn");
}

engine::ui::Widget* BoosterBuyPopup::getBuyOfferButton() const {
    return LayoutParts::find(LayoutParts::child(getLayout(), kPackTag), "buyBtn");
}
