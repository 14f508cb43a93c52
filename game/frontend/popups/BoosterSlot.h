#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class TextBMFont;
}

// One offer of the booster shop on its slot layout: the icons of what it sells (greyed with a lock
// while the player's level has not unlocked them, and then not for sale), one to three lines of text,
// the price with its percent badge, and the button that buys its product.
class BoosterSlot : public engine::Ref {
public:
    static constexpr const char* kLayout = "publish/boosterShop_slot_1.json";
    // The text labels by line count.
    static constexpr int TAG_ONE_LINE = 157;
    static constexpr int kTwoLines[] = {19, 21};
    static constexpr int kThreeLines[] = {179, 178, 177};
    static constexpr float kTextWidth = 295.0f;
    static constexpr float kPriceWidth = 150.0f;
    static constexpr float kBadgePriceWidth = 95.0f;
    // Without a badge the button and the price stand this much to the right.
    static constexpr float kNoBadgeShift = 20.0f;
    static constexpr int kIcons = 6;

    // Null (logged) when the tree lacks the buy button or the price.
    static BoosterSlot* createWithWidget(engine::ui::Widget* tree);
    ~BoosterSlot() override;
    bool initWithWidget(engine::ui::Widget* tree);

    // The product code (1 to 16) the button buys.
    void setType(int type) { type_ = type; }
    int getType() const { return type_; }

    // The icon numbers: 1 double cash, 2 mood relief, 3 special mix, 4 to 6 the power-ups (rainbow ice
    // cream, coffee maker, cinnamon roll). The button is enabled only while every icon is unlocked.
    void showIcon(int icon);
    void showIcon(int first, int second);
    void showIcon(int first, int second, int third);
    // An icon's booster is unlocked once the player's last completed level reaches its level.
    static bool isUnlocked(int icon);
    static int boosterOf(int icon);

    // One, two or three lines, all at the scale of the smallest, and the price.
    void showMessage(const std::vector<std::string>& lines, const std::string& price);
    void hideTexts();
    // The percent badge; without a text the badge goes and the price moves right.
    void setStarText(const std::string& text);

    // The store's product of a code, "" outside 1 to 16.
    static std::string productOf(int code);
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Widget* getTree() const { return tree_.get(); }
    engine::ui::Widget* getBuyButton() const { return button_; }
    std::string getPrice() const;
    // The lines shown, top to bottom.
    std::vector<std::string> getLines() const;

private:
    BoosterSlot() = default;
    // Shows the icon in the holder (its own "lock" unless `lock` names another) and answers whether it
    // is unlocked.
    bool showIn(const std::string& holder, int icon, const std::string& lock);
    void showHolders(std::initializer_list<int> shown);
    engine::ui::TextBMFont* label(int tag) const;

    engine::RefPtr<engine::ui::Widget> tree_;
    int type_ = 0;
    // Borrowed: the tree's widgets.
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Widget* price_ = nullptr;
    float buttonX_ = 0.0f;
    float priceX_ = 0.0f;
};
