#pragma once

#include <array>
#include <string>

#include "engine/ui/Widget.h"
#include "game/level/popups/PurchasePopup.h"

namespace engine::ui {
class Button;
class TextBMFont;
}  // namespace engine::ui

// The power-play popup ("publish/selectPowerup_PopUp.json"): pick one of the three power-ups
// (cinnamon roll 1000, rainbow ice cream 1001, coffee maker 1002) and buy one or 7 of it, or, in a
// level, place one the player owns on the board (the level arms it; it is spent when placed). The
// selection is kept between showings.
class PowerBuyPopup : public PurchasePopup {
public:
    static constexpr int kFirstPowerUp = 1000;
    static constexpr int kCloseTag = 10969;
    static constexpr int kHeadingTag = 13671;
    static constexpr int kSubtitleTag = 10976;
    static constexpr int kUseTag = 10972;
    static constexpr int kBuyOneTag = 10971;
    static constexpr int kBuySevenTag = 10970;
    static constexpr std::array<int, 3> kSelectorTags{10973, 10974, 10975};
    static constexpr std::array<int, 3> kPowerUps{1000, 1001, 1002};

    static PowerBuyPopup* createWithUI(engine::Node* layout, engine::Node* owner);
    bool initWithUI(engine::Node* layout, engine::Node* parent);

    void show(bool inGame);
    void hidden() override;
    void setPowerId(int id);
    int getPowerId() const { return powerId_; }
    void uppdateQuantity();
    void uppdateButton();

    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickPower1(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickPower2(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickPower3(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Use now, buy one, buy seven.
    void onClickBuy1(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickBuy2(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickBuy3(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Button* getCloseButton() const;
    // The use-now, buy-one and buy-seven buttons.
    engine::ui::Button* getPanelButton(int tag) const;
    engine::ui::Button* getSelector(int powerUp) const;
    engine::ui::TextBMFont* getCounter(int powerUp) const;
    engine::ui::TextBMFont* getPriceLabel(int tag) const;

    // The single and pack products of a power-up.
    static std::string singleProduct(int powerUp);
    static std::string packProduct(int powerUp);

private:
    void onPurchased(const std::string& product) override;
    std::string shopName() const override { return "PowerShop"; }
    void setPanel(int tag, void (PowerBuyPopup::*handler)(engine::Ref*, engine::ui::Widget::TouchEventType));
    void placePrice(int tag, const std::string& label, const std::string& price);
    void setButton(engine::ui::Button* button, bool enabled);

    int powerId_ = -1;
};
