/*
 * Two fixed offer tables drive the shop: initialisation builds one slot for each offer in both
 * scroll views, and every opening writes the current locks, texts and prices into those same
 * slots. An offer and its slot are matched only by row index, so the tables and the slot lists
 * must keep the same order and length. The flag bundle_ decides which view and which tab pictures
 * are visible; the tab handlers flip it and setBundle() applies it.
 */
#include "game/frontend/popups/BoostersPopup.h"

#include "engine/ui/LayoutReader.h"
#include "game/data/GameManager.h"
#include "game/services/EventManager.h"
#include "game/services/IAPManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

}  // namespace

// Every offer has one icon and no badge text. Between this table and bundles() each product code
// from 1 to 16 appears exactly once, so a new offer needs a code that BoosterSlot::productOf
// knows.
const std::vector<BoosterOffer>& BoostersPopup::singles() {
    // Built on the first call and kept, so the returned reference stays valid for fill() and the
    // later writeOffers() calls.
    static const std::vector<BoosterOffer> offers = {
        {7, {"BUY_BOOSTERSINGLE1_LINE1", "BUY_BOOSTERSINGLE1_LINE2"}, "$0.99", {3}, ""},
        {11, {"BUY_BOOSTERSINGLE4_LINE1", "BUY_BOOSTERSINGLE4_LINE2"}, "$0.99", {6}, ""},
        {12, {"BUY_BOOSTERSINGLE5_LINE1", "BUY_BOOSTERSINGLE5_LINE2"}, "$0.99", {4}, ""},
        {13, {"BUY_BOOSTERSINGLE6_LINE1", "BUY_BOOSTERSINGLE6_LINE2"}, "$0.99", {5}, ""},
        {8, {"BUY_BOOSTERSINGLE2_LINE1", "BUY_BOOSTERSINGLE2_LINE2"}, "$0.99", {2}, ""},
        {6, {"BUY_BOOSTERSINGLE3_LINE1", "BUY_BOOSTERSINGLE3_LINE2"}, "$0.99", {1}, ""},
    };
    return offers;
}

// The first six rows sell one booster each, in the same icon order as singles(): 3, 6, 4, 5, 2, 1.
// The last four mix two or three icons; code 5, for example, shows icons 1, 3 and 2 with three
// lines of text. The percent is fixed text and is not worked out from the price the store reports.
const std::vector<BoosterOffer>& BoostersPopup::bundles() {
    static const std::vector<BoosterOffer> offers = {
        {1, {"BUY_BOOSTERBUNDLE1_LINE1"}, "$4.99", {3}, "28%"},
        {14, {"BUY_BOOSTERBUNDLE8_LINE1", "BUY_BOOSTERBUNDLE8_LINE2"}, "$4.99", {6}, "75%"},
        {15, {"BUY_BOOSTERBUNDLE9_LINE1", "BUY_BOOSTERBUNDLE9_LINE2"}, "$4.99", {4}, "75%"},
        {16, {"BUY_BOOSTERBUNDLE10_LINE1", "BUY_BOOSTERBUNDLE10_LINE2"}, "$4.99", {5}, "75%"},
        {10, {"BUY_BOOSTERBUNDLE6_LINE1"}, "$4.99", {2}, "28%"},
        {9, {"BUY_BOOSTERBUNDLE7_LINE1"}, "$4.99", {1}, "28%"},
        {2, {"BUY_BOOSTERBUNDLE2_LINE1", "BUY_BOOSTERBUNDLE2_LINE2"}, "$9.99", {3, 2}, "28%"},
        {3, {"BUY_BOOSTERBUNDLE3_LINE1", "BUY_BOOSTERBUNDLE3_LINE2"}, "$19.99", {3, 1}, "33%"},
        {4, {"BUY_BOOSTERBUNDLE4_LINE1", "BUY_BOOSTERBUNDLE4_LINE2"}, "$49.99", {2, 1}, "37%"},
        {5,
         {"BUY_BOOSTERBUNDLE5_LINE1", "BUY_BOOSTERBUNDLE5_LINE2", "BUY_BOOSTERBUNDLE5_LINE3"},
         "$99.99",
         {1, 3, 2},
         "44%"},
    };
    return offers;
}

// The slot lists give up their references before the layout drops its children. The layout is
// tested because it may be null here, and the two views are still held by their members until this
// body has ended.
BoostersPopup::~BoostersPopup() {
    singleSlots_.clear();
    bundleSlots_.clear();
    if (engine::Node* layout = getLayout()) layout->removeAllChildren();
}

bool BoostersPopup::initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    if (!MapPopup::initWithUI(layout, parent, closeButton)) return false;
    LayoutParts::setText(LayoutParts::child(layout, TAG_TITLE), "boosterShop_title",
                         LocalizedString::getString("BOOSTER_POPUP_TITLE"));
    engine::Node* tabs = LayoutParts::child(layout, TAG_TABS);
    engine::ui::Widget* panel = tabs ? LayoutParts::find(tabs, "Panel_1") : nullptr;
    // Both tab buttons are added to this panel, so a layout without it cannot be used.
    if (!panel) return false;
    LayoutParts::setText(panel, "boosterBundleTab_title", LocalizedString::getString("BOOSTER_POPUP_TAB1"));
    LayoutParts::setText(panel, "singleBoosterTab_title", LocalizedString::getString("BOOSTER_POPUP_TAB2"));
    // The left button, at x 40, opens the bundles and the right one, at x 450, the single
    // boosters.
    tab1_ = makeTab(panel, 40.0f);
    tab2_ = makeTab(panel, 450.0f);
    if (!tab1_ || !tab2_) return false;
    LayoutParts::onTouch(tab1_, this, &BoostersPopup::onClickTab1);
    LayoutParts::onTouch(tab2_, this, &BoostersPopup::onClickTab2);

    // The pass with false makes the singles' view and the pass with true the bundles' view, with
    // the same place and size, so only one of them may be visible at a time.
    for (bool bundles : {false, true}) {
        engine::RefPtr<engine::ui::ScrollView> view = engine::ui::ScrollView::create();
        view->setPosition(kViewX, kViewY);
        view->setContentSize(engine::Size(kViewWidth, kViewHeight));
        view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        layout->addChild(view.get(), kViewZ);
        (bundles ? bundleView_ : singleView_) = view;
    }
    // Matches the starting value of bundle_, which is true.
    singleView_->setVisible(false);
    for (int tag : kHiddenParts)
        LayoutParts::setVisible(layout, tag, false);
    // One slot that cannot be made fails the whole popup.
    if (!fill(singleView_.get(), singles(), singleSlots_) ||
        !fill(bundleView_.get(), bundles(), bundleSlots_))
        return false;
    closeOnBackKey([this] { hidden(); });
    return true;
}

// Returns the button inside the tab's tree, or null when the tree or its button is missing, which
// makes initWithUI() fail. The caller keeps a plain pointer; the panel holds the tree.
engine::ui::Widget* BoostersPopup::makeTab(engine::Node* panel, float x) {
    engine::ui::Widget* tree = engine::ui::LayoutReader::widgetFromJsonFile(kTabLayout);
    engine::ui::Widget* button = tree ? LayoutParts::find(tree, "facesBtn") : nullptr;
    if (!button) return nullptr;
    // Invisible, over the whole tab.
    button->setOpacity(0);
    button->setScaleX(4.0f);
    button->setScaleY(0.8f);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    tree->setPosition(x, 0.0f);
    // Z order 30 keeps the touch button above both tab pictures, which setBundle() moves between
    // 10 and 20.
    panel->addChild(tree, kTabZ);
    return button;
}

// Stacks the slots from the top down and appends them in table order. Texts, icons and prices are
// left to writeOffers(), as they can change between openings.
bool BoostersPopup::fill(engine::ui::ScrollView* view, const std::vector<BoosterOffer>& offers,
                         std::vector<engine::RefPtr<BoosterSlot>>& slots) {
    float height = 0.0f;
    for (size_t row = 0; row < offers.size(); ++row) {
        const BoosterOffer& offer = offers[row];
        engine::RefPtr<BoosterSlot> slot =
            BoosterSlot::createWithWidget(engine::ui::LayoutReader::widgetFromJsonFile(BoosterSlot::kLayout));
        if (!slot) return false;
        // The row step is the slot's own height plus the gap of 12. With a slot 100 high the step
        // is 112, so the first of six rows stands at 5 * 112 = 560, the last at 0, and the inner
        // container becomes 672 high. The container uses the last slot's step, which holds because
        // all slots come from one layout.
        height = slot->getTree()->getContentSize().height + kSlotGap;
        slot->setType(offer.code);
        slot->setStarText(offer.percent);
        // The bottom row stands at 0.
        slot->getTree()->setPosition(kSlotX, static_cast<float>(offers.size() - 1 - row) * height);
        view->addChild(slot->getTree());
        // The slot's index now equals its offer's row, which writeOffers() relies on.
        slots.push_back(slot);
    }
    view->setInnerContainerSize(engine::Size(kViewWidth, static_cast<float>(offers.size()) * height));
    return true;
}

// Runs for both tabs at each opening, so a level completed since the last one can unlock icons.
void BoostersPopup::writeOffers(const std::vector<BoosterOffer>& offers,
                                const std::vector<engine::RefPtr<BoosterSlot>>& slots) {
    auto* store = managers::IAPManager::getInstance();
    for (size_t row = 0; row < offers.size() && row < slots.size(); ++row) {
        const BoosterOffer& offer = offers[row];
        BoosterSlot* slot = slots[row].get();
        // The icons' locks follow the player's progress.
        if (offer.icons.size() == 1) slot->showIcon(offer.icons[0]);
        // The icon count picks the overload. An offer with no icons or more than three would match
        // none of these tests and leave the slot's icons as they were.
        if (offer.icons.size() == 2) slot->showIcon(offer.icons[0], offer.icons[1]);
        if (offer.icons.size() == 3) slot->showIcon(offer.icons[0], offer.icons[1], offer.icons[2]);
        std::vector<std::string> lines;
        for (const char* key : offer.texts)
            lines.push_back(LocalizedString::getString(key));
        // The price is looked up by the code that the slot's button also buys. For code 7 the
        // fallback handed over is "$0.99".
        slot->showMessage(lines,
                          store->getFormattedPrice(BoosterSlot::productOf(offer.code), offer.fallback));
        slot->setStarText(offer.percent);
    }
}

// A call while the popup is open does nothing, so the shop entry is not reported twice. The tab
// and both lists are written before the popup opens, so it appears complete. Nothing here resets
// bundle_, so it reopens on the tab that was chosen last.
void BoostersPopup::show() {
    if (isShown()) return;
    managers::GameManager::getInstance()->inputEnabled = false;
    managers::EventManager::getInstance()->triggerShopEntered("BoosterShop", "BoosterShop", "BoosterShopMap");
    setBundle();
    writeOffers(singles(), singleSlots_);
    writeOffers(bundles(), bundleSlots_);
    ModalLayoutPopup::show("");
    shownFlag_ = 1;
    managers::EventManager::getInstance()->showInter("IAP Store");
}

// Also the back key's action. The guard keeps the flag at -1 when the popup is told to hide before
// its first opening.
void BoostersPopup::hidden() {
    if (!isShown()) return;
    MapPopup::hidden();
    shownFlag_ = 0;
}

// Changes only what is visible and in front, according to bundle_, so it can be called repeatedly.
// It needs the two views that initWithUI() made.
void BoostersPopup::setBundle() {
    engine::Node* tabs = LayoutParts::child(getLayout(), TAG_TABS);
    engine::ui::Widget* panel = tabs ? LayoutParts::find(tabs, "Panel_1") : nullptr;
    if (!panel) return;
    auto visible = [panel](const char* name, bool shown) {
        if (auto* widget = LayoutParts::find(panel, name)) widget->setVisible(shown);
    };
    // Each tab has an on and an off picture. With bundle_ true, tab 1 shows its on picture and tab
    // 2 its off picture; the next two calls do the reverse.
    visible("tab1_on", bundle_);
    visible("tab2_off", bundle_);
    visible("tab1_off", !bundle_);
    visible("tab2_on", !bundle_);
    // The chosen tab stands in front.
    if (auto* left = LayoutParts::find(panel, "leftTab")) panel->reorderChild(left, bundle_ ? 20 : 10);
    // With bundles chosen the left tab has order 20 and the right 10; with singles the values
    // swap.
    if (auto* right = LayoutParts::find(panel, "rightTab")) panel->reorderChild(right, bundle_ ? 10 : 20);
    singleView_->setVisible(!bundle_);
    bundleView_->setVisible(bundle_);
}

// Acts only when the touch ends. A tap on the tab that is already open is ignored without a sound.
void BoostersPopup::onClickTab1(engine::Ref* /*sender*/, TouchType type) {
    if (type != TouchType::ENDED || !isShown() || bundle_) return;
    gameUtils::SoundUtils::playClickEffect();
    bundle_ = true;
    setBundle();
}

// The mirror of onClickTab1(): it works only while the bundles are showing.
void BoostersPopup::onClickTab2(engine::Ref* /*sender*/, TouchType type) {
    if (type != TouchType::ENDED || !isShown() || !bundle_) return;
    gameUtils::SoundUtils::playClickEffect();
    bundle_ = false;
    setBundle();
}
