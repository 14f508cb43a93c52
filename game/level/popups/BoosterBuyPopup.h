#pragma once

#include <string>

#include "engine/armature/Armature.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/level/popups/PurchasePopup.h"

// The popup that sells one booster (double cash, special mix or mood relief), singly or as a pack of
// 7, with the booster's looping clip ("publish/boosterTut_popUp.json"). In a level it stays open
// after a purchase; before a level a purchase closes it.
class BoosterBuyPopup : public PurchasePopup {
public:
    static constexpr int kCloseTag = 10004;
    static constexpr int kTitleTag = 10005;
    static constexpr int kTitleLabelTag = 5;
    static constexpr int kMessageTag = 10011;
    static constexpr int kSingleTag = 10010;
    static constexpr int kPackTag = 10945;
    static constexpr int kButtonTextTag = 6;
    static constexpr int kPriceTag = 8;
    static constexpr int kPackCount = 7;
    static constexpr float kTitleWidth = 450.0f;
    static constexpr const char* kPackFallback = "$4.99";
    static constexpr const char* kClipArmature = "_TR/_anims/boosters_vfx";

    static BoosterBuyPopup* createWithUI(engine::Node* layout, engine::Node* owner) {
        return createWithLayout<BoosterBuyPopup>(layout, owner);
    }
    // Fills the texts and the clip of the booster (other ids change nothing); must precede `show`.
    void setBoosterId(int id);
    int getBoosterId() const { return boosterId_; }
    void show(bool inGame);
    void hidden() override;

    void setMessage(const std::string& line1, const std::string& line2, const std::string& line3);
    void setTitle(const std::string& text);
    void setAnimationId(const std::string& name, float x, float y);
    void setButtonMessage(const std::string& text, const std::string& price, int count);
    void setButtonOfferMessage(const std::string& text, const std::string& price, int count);

    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickBuy(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickBuyOffer(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The single and pack products of the booster shown ("" for none).
    std::string singleProduct() const;
    std::string packProduct() const;
    engine::ui::Widget* getCloseButton() const;
    engine::ui::Widget* getBuyButton() const;
    engine::ui::Widget* getBuyOfferButton() const;
    engine::Armature* getClip() const { return clip_.get(); }
    const std::string& getTitle() const { return title_; }
    const std::string& getSinglePrice() const { return singlePrice_; }
    const std::string& getPackPrice() const { return packPrice_; }

private:
    void onPurchased(const std::string& product) override;
    std::string shopName() const override { return "BoosterShop"; }
    // Writes an offer's text and price and places them side by side.
    void showOffer(int tag, const std::string& text, const std::string& price, bool savings,
                   void (BoosterBuyPopup::*handler)(engine::Ref*, engine::ui::Widget::TouchEventType));

    int boosterId_ = -1;
    std::string lines_[3];
    std::string title_;
    std::string clipName_;
    float clipX_ = 0.0f;
    float clipY_ = 0.0f;
    std::string singleText_;
    std::string singlePrice_;
    std::string packText_;
    std::string packPrice_;
    engine::RefPtr<engine::Armature> clip_;
};
