#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "game/frontend/popups/BoosterSlot.h"
#include "game/frontend/popups/MapPopup.h"

// One offer of the shop, in one record so that what it shows and what it sells agree: the product
// code its button buys (whose store price it shows), its lines of text, the price shown while the
// store has none, its icons and its percent badge ("" for none).
struct BoosterOffer {
    int code;
    std::vector<const char*> texts;
    const char* fallback;
    std::vector<int> icons;
    const char* percent;
};

// The map's booster shop: two tabs of offers, bundles and single boosters, each in its own scroll
// view. A tap on an offer's button buys its product through the store, which grants the goods.
class BoostersPopup : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/boosterShop_popUp.json";
    static constexpr const char* kTabLayout = "publish/facesCollisionBtn_1.json";
    // The layout's parts.
    static constexpr int TAG_CLOSE = 10003;
    static constexpr int TAG_TITLE = 10008;
    static constexpr int TAG_TABS = 10928;
    static constexpr int kHiddenParts[] = {10005, 10006, 10007};
    static constexpr int kTabZ = 30;
    static constexpr int kViewZ = 5;
    static constexpr float kViewX = 38.0f;
    static constexpr float kViewY = 93.0f;
    static constexpr float kViewWidth = 570.0f;
    static constexpr float kViewHeight = 640.0f;
    static constexpr float kSlotX = 22.0f;
    static constexpr float kSlotGap = 12.0f;

    // The offers of each tab, top to bottom.
    static const std::vector<BoosterOffer>& singles();
    static const std::vector<BoosterOffer>& bundles();

    static BoostersPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<BoostersPopup>(layout, parent, "closeXBtn");
    }
    ~BoostersPopup() override;
    bool initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton);

    void show();
    // Shows the current tab.
    void setBundle();
    void onClickTab1(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickTab2(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool isBundleTab() const { return bundle_; }
    // -1 before the first show, 1 shown, 0 hidden since.
    int getShownFlag() const { return shownFlag_; }
    void hidden() override;
    // The offers of the tab, top to bottom, and their views.
    const std::vector<engine::RefPtr<BoosterSlot>>& getSlots(bool bundles) const {
        return bundles ? bundleSlots_ : singleSlots_;
    }
    engine::ui::ScrollView* getView(bool bundles) const {
        return bundles ? bundleView_.get() : singleView_.get();
    }
    engine::ui::Widget* getTabButton(bool bundles) const { return bundles ? tab1_ : tab2_; }

private:
    using ModalLayoutPopup::show;
    engine::ui::Widget* makeTab(engine::Node* panel, float x);
    bool fill(engine::ui::ScrollView* view, const std::vector<BoosterOffer>& offers,
              std::vector<engine::RefPtr<BoosterSlot>>& slots);
    void writeOffers(const std::vector<BoosterOffer>& offers,
                     const std::vector<engine::RefPtr<BoosterSlot>>& slots);

    bool bundle_ = true;
    int shownFlag_ = -1;
    engine::RefPtr<engine::ui::ScrollView> singleView_;
    engine::RefPtr<engine::ui::ScrollView> bundleView_;
    std::vector<engine::RefPtr<BoosterSlot>> singleSlots_;
    std::vector<engine::RefPtr<BoosterSlot>> bundleSlots_;
    // Borrowed: the tab panel's.
    engine::ui::Widget* tab1_ = nullptr;
    engine::ui::Widget* tab2_ = nullptr;
};
