/*
 * Drives one booster offer on a ready widget tree: its icons, text lines, price and badge, and the
 * purchase when its button is tapped. Each icon number maps to a booster whose level is compared
 * with the player's last completed level, and the showIcon overloads enable the button only when
 * every icon of the offer that they check is unlocked. The tree holds separate holders and labels
 * for different numbers of icons and lines, so showing one set means hiding the others.
 * initWithWidget has to succeed first, as the button and the price are used unchecked afterwards.
 */
#include "game/frontend/popups/BoosterSlot.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/GameXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/services/EventManager.h"
#include "game/services/IAPManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

using managers::IAPManager;

// The store's products by code, 1 to 16.
constexpr std::array<const std::string IAPManager::*, 16> kProducts = {
    &IAPManager::itemBoosterBundle1,  &IAPManager::itemBoosterBundle2,      &IAPManager::itemBoosterBundle3,
    &IAPManager::itemBoosterBundle4,  &IAPManager::itemBoosterBundle5,      &IAPManager::itemDoubleCash,
    &IAPManager::itemSpecialMix,      &IAPManager::itemMoodReset,           &IAPManager::itemBoosterBundle6,
    &IAPManager::itemBoosterBundle7,  &IAPManager::itemBoosterCinnamonRoll, &IAPManager::itemRainbowIceCream,
    &IAPManager::itemCoffeeMaker,     &IAPManager::itemBoosterBundle8,      &IAPManager::itemBoosterBundle9,
    &IAPManager::itemBoosterBundle10,
};

// A missing root or widget is passed over, so a layout may lack some of the parts.
void show(engine::Node* root, const std::string& name, bool visible) {
    if (auto* widget = root ? LayoutParts::find(root, name) : nullptr) widget->setVisible(visible);
}

}  // namespace

BoosterSlot* BoosterSlot::createWithWidget(engine::ui::Widget* tree) {
    auto* slot = new BoosterSlot();
    if (!slot->initWithWidget(tree)) {
        // The slot still has its single reference from `new`, so release destroys it at once,
        // while a good one is left to the autorelease pool.
        slot->release();
        return nullptr;
    }
    slot->autorelease();
    return slot;
}

BoosterSlot::~BoosterSlot() {
    // The tree leaves the screen together with the slot. This also happens when init fails after
    // tree_ has been set.
    if (tree_) tree_->removeFromParent();
}

bool BoosterSlot::initWithWidget(engine::ui::Widget* tree) {
    if (!tree) return false;
    tree_ = tree;
    button_ = LayoutParts::find(tree, "greenBtn");
    price_ = LayoutParts::find(tree, "boosterPrice_label");
    if (!button_ || !price_) return false;
    LayoutParts::onTouch(button_, this, &BoosterSlot::onClick);
    // The layout's places are kept as fixed bases, so setStarText can shift and restore the
    // widgets any number of times without drift.
    buttonX_ = button_->getPositionX();
    priceX_ = price_->getPositionX();
    return true;
}

int BoosterSlot::boosterOf(int icon) {
    // Icons 1, 2 and 3 give 5000, 5001 and 5002; any other number gives 5003.
    return icon >= 1 && icon <= 3 ? 4999 + icon : 5003;
}

bool BoosterSlot::isUnlocked(int icon) {
    const int level = GameXMLReader::getInstance()->getBooster(boosterOf(icon)).level;
    // Completing the booster's level itself is enough: with level 12, a player whose last
    // completed level is 12 has it and one at 11 does not.
    return managers::DataManager::getInstance()->getMe()->getLastLevelCompleted() >= level;
}

// Shows one icon in the holder and hides the rest: the lit picture when unlocked, else the "_off"
// picture with the lock. The answer depends on the player's level alone, even if the holder is
// missing.
bool BoosterSlot::showIn(const std::string& holder, int icon, const std::string& lock) {
    engine::ui::Widget* root = LayoutParts::find(tree_.get(), holder);
    const bool unlocked = isUnlocked(icon);
    for (int n = 1; n <= kIcons; ++n) {
        show(root, "booster_" + std::to_string(n), n == icon && unlocked);
        show(root, "booster_" + std::to_string(n) + "_off", n == icon && !unlocked);
    }
    show(root, lock, !unlocked);
    return unlocked;
}

void BoosterSlot::showHolders(std::initializer_list<int> shown) {
    for (int n = 1; n <= 4; ++n)
        show(tree_.get(), "BoosterHolder_" + std::to_string(n),
             std::find(shown.begin(), shown.end(), n) != shown.end());
}

void BoosterSlot::showIcon(int icon) {
    const bool unlocked = showIn("BoosterHolder_3", icon, "lock");
    button_->setEnabled(unlocked);
    button_->setBright(unlocked);
    showHolders({3});
}

void BoosterSlot::showIcon(int first, int second) {
    // Both holders are shown, whatever the first answers.
    const bool secondHolder = showIn("BoosterHolder_2", first, "lock");
    // The icons go in crosswise: `first` is in holder 2 and `second` in holder 1. One locked icon
    // is enough to disable the button.
    const bool firstHolder = showIn("BoosterHolder_1", second, "lock");
    const bool unlocked = secondHolder && firstHolder;
    button_->setEnabled(unlocked);
    button_->setBright(unlocked);
    showHolders({1, 2});
}

// The order of the arguments does not matter. For an offer of 1, 2 and 3 with 2 locked, places 1
// and 3 are lit, place 2 shows its "_off" picture and lock, and the button is disabled.
void BoosterSlot::showIcon(int first, int second, int third) {
    engine::ui::Widget* root = LayoutParts::find(tree_.get(), "BoosterHolder_4");
    bool unlocked = true;
    // Each place n shows the icon numbered n when the offer holds it.
    for (int n = 1; n <= 3; ++n) {
        const bool held = n == first || n == second || n == third;
        const bool open = held && isUnlocked(n);
        // A place the offer does not hold has no say in whether the button is enabled.
        unlocked = unlocked && (!held || open);
        show(root, "booster_" + std::to_string(n), held && open);
        show(root, "booster_" + std::to_string(n) + "_off", held && !open);
        show(root, "lock_" + std::to_string(n), held && !open);
    }
    // The places end at 3, so the holder's fourth icon is hidden in both forms.
    show(root, "booster_4", false);
    show(root, "booster_4_off", false);
    button_->setEnabled(unlocked);
    button_->setBright(unlocked);
    showHolders({4});
}

// Null when the tag is absent or belongs to another kind of widget; the callers check for it.
engine::ui::TextBMFont* BoosterSlot::label(int tag) const {
    return dynamic_cast<engine::ui::TextBMFont*>(engine::ui::Helper::seekWidgetByTag(tree_.get(), tag));
}

// Clears the labels of every line count, so a former message with another count does not show
// through. getLines also relies on this, as it reads whatever is visible.
void BoosterSlot::hideTexts() {
    for (int tag :
         {TAG_ONE_LINE, kTwoLines[0], kTwoLines[1], kThreeLines[0], kThreeLines[1], kThreeLines[2]}) {
        if (auto* text = label(tag)) text->setVisible(false);
    }
}

// The number of lines picks the set of labels. With none or more than three, no text is shown, but
// the price is still set.
void BoosterSlot::showMessage(const std::vector<std::string>& lines, const std::string& price) {
    hideTexts();
    std::vector<int> tags;
    if (lines.size() == 1) tags = {TAG_ONE_LINE};
    if (lines.size() == 2) tags.assign(std::begin(kTwoLines), std::end(kTwoLines));
    if (lines.size() == 3) tags.assign(std::begin(kThreeLines), std::end(kThreeLines));
    std::vector<engine::ui::TextBMFont*> shown;
    for (size_t i = 0; i < tags.size(); ++i) {
        engine::ui::TextBMFont* text = label(tags[i]);
        if (!text) continue;
        text->setVisible(true);
        // A slot can be given a new message, so the scale left by an earlier fit is reset before
        // the new text is measured.
        text->setScale(1.0f);
        text->setString(lines[i]);
        LocalizedString::adjustsLabelToFitWidth(text, kTextWidth, false);
        shown.push_back(text);
    }
    // The lines of one offer read alike.
    float smallest = 1.0f;
    for (auto* text : shown)
        smallest = std::min(smallest, text->getScale());
    // Lines fitted at 1.0, 0.8 and 0.9 all end at 0.8. Each still fits its width, because none is
    // made larger than its own fit.
    for (auto* text : shown)
        text->setScale(smallest);
    if (auto* text = dynamic_cast<engine::ui::TextBMFont*>(price_)) {
        text->setScale(1.0f);
        text->setString(price);
        LocalizedString::adjustsLabelToFitWidth(text, kPriceWidth, false);
    }
}

// An empty text means no badge: the star and its second label are hidden, and button and price
// move by kNoBadgeShift from their layout places.
void BoosterSlot::setStarText(const std::string& text) {
    LayoutParts::setText(tree_.get(), "percent_label", text);
    const bool badge = !text.empty();
    show(tree_.get(), "priceStar", badge);
    show(tree_.get(), "percent_label_2", badge);
    button_->setPositionX(badge ? buttonX_ : buttonX_ + kNoBadgeShift);
    price_->setPositionX(badge ? priceX_ : priceX_ + kNoBadgeShift);
    // The badge leaves less room for the price. showMessage resets the price's scale and fits it
    // to kPriceWidth, so this call has to come after it for the narrower fit to last.
    if (auto* price = dynamic_cast<engine::ui::TextBMFont*>(price_); price && badge)
        LocalizedString::adjustsLabelToFitWidth(price, kBadgePriceWidth, false);
}

std::string BoosterSlot::productOf(int code) {
    if (code < 1 || code > static_cast<int>(kProducts.size())) return "";
    // The table holds pointers to members, so the product's name is read from the manager at each
    // call. Code 1 is index 0, itemBoosterBundle1; code 6 is index 5, itemDoubleCash. Codes
    // outside 1 to 16 have already returned an empty string.
    return IAPManager::getInstance()->*kProducts[static_cast<size_t>(code - 1)];
}

void BoosterSlot::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    managers::EventManager::getInstance()->triggerUIInteraction(
        "BoostersBuy", "BuyBooster" + std::to_string(type_), "Button", "Map");
    const std::string product = productOf(type_);
    // A tap with an unknown code still clicks and is reported, but no purchase begins.
    if (product.empty()) {
        engine::log("BoosterSlot: no product of code %d; nothing bought", type_);
        return;
    }
    IAPManager::getInstance()->buy(product);
}

std::string BoosterSlot::getPrice() const {
    return LayoutParts::getText(price_);
}

// Reads the lines back from the labels in the order in which showMessage fills them. Since that
// shows one set at a time, the result is the current message from top to bottom.
std::vector<std::string> BoosterSlot::getLines() const {
    std::vector<std::string> lines;
    for (int tag :
         {TAG_ONE_LINE, kTwoLines[0], kTwoLines[1], kThreeLines[0], kThreeLines[1], kThreeLines[2]}) {
        engine::ui::TextBMFont* text = label(tag);
        if (text && text->isVisible()) lines.push_back(text->getString());
    }
    return lines;
}
