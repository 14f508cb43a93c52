/*
 * Runs a shop popup where one of three power-ups is selected and then used in the level or bought
 * singly or as a pack. The showing fills the layout, wires the touch handlers and re-applies the
 * selection kept in powerId_, which decides the prices, the highlighted selector and the enabled
 * buttons. Purchases go out through the base class, and a completed one comes back to onPurchased,
 * which re-reads the counts and buttons. Layout parts are looked up by tag and name whenever they
 * are needed, and a part that is not found is skipped.
 */
#include "game/level/popups/PowerBuyPopup.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/services/IAPManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

using Type = engine::ui::Widget::TouchEventType;

// Indexed like kPowerUps, kSelectorTags and kNames: entry 1 of each belongs to power-up 1001.
// Reordering one of these tables means reordering the others.
constexpr const char* kPictures[] = {"cinnamonRoll", "rainbowIceCream", "coffeMaker"};
constexpr const char* kNames[][2] = {{"SELECT_POWERUP_CINNAMON_1", "SELECT_POWERUP_CINNAMON_2"},
                                     {"SELECT_POWERUP_RAINBOW_1", "SELECT_POWERUP_RAINBOW_2"},
                                     {"SELECT_POWERUP_COFFEE_1", "SELECT_POWERUP_COFFEE_2"}};
constexpr float kHeadingWidth = 460.0f;
constexpr float kSubtitleWidth = 520.0f;
constexpr float kUseWidth = 470.0f;
constexpr float kNameWidth = 168.0f;

// The content size does not include the node's own scale, so a label 200 wide at scale 0.5 counts
// as 100. A null node counts as 0.
float scaledWidth(engine::Node* node) {
    return node ? node->getContentSize().width * node->getScale() : 0.0f;
}

// Turns an id into its position in the parallel tables, so 1002 gives 2. An id outside kPowerUps
// gives -1, which callers must rule out before using it as an index.
int indexOf(int powerUp) {
    const auto& ids = PowerBuyPopup::kPowerUps;
    auto found = std::find(ids.begin(), ids.end(), powerUp);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

}  // namespace

PowerBuyPopup* PowerBuyPopup::createWithUI(engine::Node* layout, engine::Node* owner) {
    return createWithLayout<PowerBuyPopup>(layout, owner);
}

// The selection moves from -1 (nothing selected) to 1000 only once the base has initialised, so
// the first showing already has a valid item to price.
bool PowerBuyPopup::initWithUI(engine::Node* layout, engine::Node* parent) {
    if (!ModalLayoutPopup::initWithUI(layout, parent)) return false;
    powerId_ = kFirstPowerUp;
    return true;
}

namespace {

// The single product and the pack of 7 of each item.
constexpr PurchasePopup::StoreOffer kPowerUpProducts[] = {
    {1000, &managers::IAPManager::itemBoosterCinnamonRoll, &managers::IAPManager::itemBoosterBundle8},
    {1001, &managers::IAPManager::itemRainbowIceCream, &managers::IAPManager::itemBoosterBundle9},
    {1002, &managers::IAPManager::itemCoffeeMaker, &managers::IAPManager::itemBoosterBundle10},
};

}  // namespace

// An id without a row in the table, such as -1, gives an empty string, which the buy handlers take
// as nothing to buy.
std::string PowerBuyPopup::singleProduct(int powerUp) {
    return productOf(kPowerUpProducts, powerUp, false);
}

std::string PowerBuyPopup::packProduct(int powerUp) {
    return productOf(kPowerUpProducts, powerUp, true);
}

engine::ui::Button* PowerBuyPopup::getCloseButton() const {
    return LayoutParts::find<engine::ui::Button>(LayoutParts::child(getLayout(), kCloseTag), "closeXBtn");
}

engine::ui::Button* PowerBuyPopup::getPanelButton(int tag) const {
    return LayoutParts::find<engine::ui::Button>(LayoutParts::child(getLayout(), tag), "buyPowerupBtn");
}

engine::ui::Button* PowerBuyPopup::getSelector(int powerUp) const {
    const int index = indexOf(powerUp);
    // Without this check an unknown id would index kSelectorTags at -1.
    if (index < 0) return nullptr;
    return LayoutParts::find<engine::ui::Button>(LayoutParts::child(getLayout(), kSelectorTags[index]),
                                                 "botonHolderBtn");
}

engine::ui::TextBMFont* PowerBuyPopup::getCounter(int powerUp) const {
    const int index = indexOf(powerUp);
    if (index < 0) return nullptr;
    return LayoutParts::find<engine::ui::TextBMFont>(LayoutParts::child(getLayout(), kSelectorTags[index]),
                                                     "counter_label");
}

engine::ui::TextBMFont* PowerBuyPopup::getPriceLabel(int tag) const {
    return LayoutParts::find<engine::ui::TextBMFont>(LayoutParts::child(getLayout(), tag), "buyPrice_label");
}

// Connects the touch handler of one panel's button. The three panels name their button alike, so
// the tag is what tells them apart.
void PowerBuyPopup::setPanel(int tag, void (PowerBuyPopup::*handler)(engine::Ref*, Type)) {
    if (auto* button = getPanelButton(tag)) LayoutParts::onTouch(button, this, handler);
}

// Centres the caption and the price as a pair on the button, 10 units apart. With the button at x
// 100, a caption 60 wide and a price 40 wide, the caption goes to 100 - 20 - 5 = 75 and the price
// to 100 + 30 + 5 = 135. With centred anchors they cover 45 to 105 and 115 to 155, whose middle is
// 100 again. The texts are set first because the widths depend on them.
void PowerBuyPopup::placePrice(int tag, const std::string& label, const std::string& price) {
    engine::Node* panel = LayoutParts::child(getLayout(), tag);
    auto* buy = LayoutParts::setText(panel, "buy_label", label);
    auto* priceLabel = LayoutParts::setText(panel, "buyPrice_label", price);
    engine::ui::Button* button = getPanelButton(tag);
    if (!buy || !priceLabel || !button) return;
    buy->setPositionX(button->getPositionX() - scaledWidth(priceLabel) / 2 - 5.0f);
    priceLabel->setPositionX(button->getPositionX() + scaledWidth(buy) / 2 + 5.0f);
}

void PowerBuyPopup::show(bool inGame) {
    if (isShown()) return;
    // Has to come before the rest: it stores inGame, which uppdateButton reads through isInGame()
    // at the end of this method.
    PurchasePopup::show(inGame);
    engine::Node* root = getLayout();
    if (auto* close = getCloseButton()) LayoutParts::onTouch(close, this, &PowerBuyPopup::onClickClose);
    const std::string heading = inGame ? LocalizedString::getString("SELECT_POWERUP")
                                       : LocalizedString::getString("POWERPLAY_NAME") + "!";
    LayoutParts::setText(LayoutParts::child(root, kHeadingTag), "selectPowerup_txt", heading, kHeadingWidth);
    LayoutParts::setText(LayoutParts::child(root, kSubtitleTag), "selectPowerup_label",
                         LocalizedString::getString("SELECT_POWERUP_SUBTITLE"), kSubtitleWidth);

    engine::Node* use = LayoutParts::child(root, kUseTag);
    setPanel(kUseTag, &PowerBuyPopup::onClickBuy1);
    // The panels are built from the same named parts, so each one hides those it has no use for.
    // The use panel costs nothing and drops the price, caption and saving badge.
    for (const char* hiddenPart : {"savingIcon_holder", "buyPrice_label", "buy_label"}) {
        if (auto* part = LayoutParts::find(use, hiddenPart)) part->setVisible(false);
    }
    if (auto* label = LayoutParts::setText(use, "use1xOnBoard_label",
                                           LocalizedString::getString("SELECT_POWERUP_BUY_BTN_1"), kUseWidth))
        label->setVisible(true);

    engine::Node* one = LayoutParts::child(root, kBuyOneTag);
    setPanel(kBuyOneTag, &PowerBuyPopup::onClickBuy2);
    if (auto* saving = LayoutParts::find(one, "savingIcon_holder")) saving->setVisible(false);
    engine::Node* seven = LayoutParts::child(root, kBuySevenTag);
    setPanel(kBuySevenTag, &PowerBuyPopup::onClickBuy3);
    if (auto* saving = LayoutParts::find(seven, "savingIcon_holder")) {
        saving->setVisible(true);
        // The badge is decoration, so it must not take touches meant for the button.
        saving->setTouchEnabled(false);
        saving->setPositionX(-40.0f);
    }
    for (engine::Node* panel : {one, seven}) {
        if (auto* label = LayoutParts::find(panel, "use1xOnBoard_label")) label->setVisible(false);
    }

    engine::ui::TextBMFont* names[3][2] = {};
    for (int i = 0; i < 3; ++i) {
        engine::Node* selector = LayoutParts::child(root, kSelectorTags[i]);
        // Each selector is searched for all three pictures, and just the one matching its index
        // stays visible: selector 1 shows rainbowIceCream and hides the other two.
        for (int picture = 0; picture < 3; ++picture) {
            if (auto* image = LayoutParts::find(selector, kPictures[picture]))
                image->setVisible(picture == i);
        }
        auto* counter = LayoutParts::find(selector, "counter_label");
        auto* circle = LayoutParts::find(selector, "circleBtn");
        // The owned count and its circle matter only in a level, where an owned item can be used,
        // so before a level both are hidden.
        for (engine::Node* part : {static_cast<engine::Node*>(counter), static_cast<engine::Node*>(circle)}) {
            if (!part) continue;
            part->setVisible(inGame);
            if (i == 1) part->setPositionX(40.0f);
        }
        for (int line = 0; line < 2; ++line)
            names[i][line] = LayoutParts::setText(selector, "boosterName_label_" + std::to_string(line + 1),
                                                  LocalizedString::getString(kNames[i][line]), kNameWidth);
    }
    // Gives all the name labels one common size. The smallest scale among the first lines wins,
    // and starting from 1 means nothing is enlarged: 1.0, 0.8 and 0.9 make every label 0.8.
    float scale = 1.0f;
    for (auto& pair : names) {
        if (pair[0]) scale = std::min(scale, pair[0]->getScale());
    }
    for (auto& pair : names) {
        for (auto* label : pair) {
            if (label) label->setScale(scale);
        }
    }
    if (auto* one1 = getSelector(1000)) LayoutParts::onTouch(one1, this, &PowerBuyPopup::onClickPower1);
    if (auto* two = getSelector(1001)) LayoutParts::onTouch(two, this, &PowerBuyPopup::onClickPower2);
    if (auto* three = getSelector(1002)) LayoutParts::onTouch(three, this, &PowerBuyPopup::onClickPower3);
    uppdateQuantity();
    // Setting the kept id again is not redundant: it refreshes the prices, the highlight and the
    // buttons, whose state depends on whether this showing is in a level.
    setPowerId(powerId_);
}

void PowerBuyPopup::hidden() {
    PurchasePopup::hidden();
}

// Stores the id, then brings the prices, selectors and buttons in line with it. An id outside
// kPowerUps is still stored, but prices and highlights stay as they were.
void PowerBuyPopup::setPowerId(int id) {
    powerId_ = id;
    if (indexOf(id) >= 0) {
        auto* store = managers::IAPManager::getInstance();
        placePrice(
            kBuyOneTag, LocalizedString::getString("SELECT_POWERUP_BUY_BTN_2"),
            store->getFormattedPrice(singleProduct(id), LocalizedString::getString("POWER_BUY_DC_PRICE")));
        placePrice(
            kBuySevenTag, LocalizedString::getString("SELECT_POWERUP_BUY_BTN_3"),
            store->getFormattedPrice(packProduct(id), LocalizedString::getString("POWER_BUY_DC_7_PRICE")));
        for (int powerUp : kPowerUps) {
            // The selected item is the one that is not bright. Its enabled state is left alone
            // here.
            if (auto* selector = getSelector(powerUp)) selector->setBright(powerUp != id);
        }
    }
    uppdateButton();
}

// Sets the touch state and the look together, so a button that cannot be pressed does not look
// pressable.
void PowerBuyPopup::setButton(engine::ui::Button* button, bool enabled) {
    if (!button) return;
    button->setEnabled(enabled);
    button->setBright(enabled);
}

// Works from the general to the special: first all three buttons follow whether something is
// selected, then the use button is narrowed down. In a level with 1001 selected and none owned,
// both buy buttons are on and the use button is off; owning one turns it on.
void PowerBuyPopup::uppdateButton() {
    engine::Node* use = LayoutParts::child(getLayout(), kUseTag);
    const bool selected = powerId_ >= 0;
    for (int tag : {kUseTag, kBuyOneTag, kBuySevenTag})
        setButton(getPanelButton(tag), selected);
    // An earlier showing outside a level may have hidden this panel, and the layout is reused, so
    // it has to be made visible again.
    if (selected && use) use->setVisible(true);
    if (!isInGame()) {
        if (use) use->setVisible(false);
        setButton(getPanelButton(kUseTag), false);
        return;
    }
    // The selection is tested first so that the count is not asked for with a negative id.
    const bool owned = selected && managers::DataManager::getInstance()->getMe()->getPowerUp(powerId_) >= 1;
    setButton(getPanelButton(kUseTag), owned);
    if (owned) {
        if (auto* subtitle = LayoutParts::child(getLayout(), kSubtitleTag)) subtitle->setVisible(true);
    }
}

// Copies the owned counts from the user data into the selectors. Counters are filled even when
// hidden, so visibility stays a matter for show alone.
void PowerBuyPopup::uppdateQuantity() {
    UserData* me = managers::DataManager::getInstance()->getMe();
    for (int powerUp : kPowerUps) {
        if (auto* counter = getCounter(powerUp)) counter->setString(std::to_string(me->getPowerUp(powerUp)));
    }
}

void PowerBuyPopup::onClickClose(engine::Ref* /*sender*/, Type type) {
    // A touch reports several phases. Acting on ENDED alone, here and in the other handlers, makes
    // one press count once.
    if (type != Type::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    hidden();
}

void PowerBuyPopup::onClickPower1(engine::Ref* /*sender*/, Type type) {
    if (type != Type::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    setPowerId(1000);
}

void PowerBuyPopup::onClickPower2(engine::Ref* /*sender*/, Type type) {
    if (type != Type::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    setPowerId(1001);
}

void PowerBuyPopup::onClickPower3(engine::Ref* /*sender*/, Type type) {
    if (type != Type::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    setPowerId(1002);
}

// Does nothing outside a level or without a selection, whatever state the button is in. The item
// is handed over before hidden() sends the event that lets the level run again.
void PowerBuyPopup::onClickBuy1(engine::Ref* /*sender*/, Type type) {
    if (type != Type::ENDED || !isInGame() || powerId_ < 0) return;
    gameUtils::SoundUtils::playClickEffect();
    // The level arms it, or refuses at the power-up limit; the achievement counts only what is armed.
    managers::GameManager::getInstance()->activePowerUp(powerId_);
    hidden();
}

// The popup stays open after the request, so the player can go on to use what was bought. An empty
// product name never reaches the store.
void PowerBuyPopup::onClickBuy2(engine::Ref* /*sender*/, Type type) {
    if (type != Type::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    if (const std::string product = singleProduct(powerId_); !product.empty()) buyProduct(product);
}

void PowerBuyPopup::onClickBuy3(engine::Ref* /*sender*/, Type type) {
    if (type != Type::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    if (const std::string product = packProduct(powerId_); !product.empty()) buyProduct(product);
}

// The product name is not needed, since everything is read afresh. The user data must already
// include the purchase when this runs, or the old count stays on screen and the use button stays
// off.
void PowerBuyPopup::onPurchased(const std::string& /*product*/) {
    uppdateQuantity();
    uppdateButton();
}
