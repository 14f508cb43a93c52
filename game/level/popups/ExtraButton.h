#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"

namespace engine {
class EventCustom;
class Node;
}  // namespace engine
namespace engine::ui {
class Button;
class TextBMFont;
}  // namespace engine::ui

// Buy extra moves on the out-of-moves popup. A completed purchase reaches the level scene as
// "addMoreMoves". While a purchase is under way the button stays disabled, so one tap buys once;
// the store's answer (bought, cancelled or failed) gives it back.
class ExtraButton : public engine::Ref {
public:
    static constexpr float kPriceWidth = 165.0f;
    static constexpr const char* kFallbackPrice = "$0.99";

    static ExtraButton* createWithUI(engine::Node* node);
    bool initWithUI(engine::Node* node);

    // The price as the store reports it now.
    void refresh();
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Enabling waits for a purchase under way.
    void setEnabled(bool enabled);
    bool isPurchasePending() const { return pending_; }

    engine::ui::Button* getButton() const { return button_; }
    engine::ui::TextBMFont* getPriceLabel() const { return price_; }

private:
    ExtraButton() = default;

    void onPurchaseEnded(engine::EventCustom* event);

    // Parts of the layout it was made on (the layout holds them).
    engine::ui::Button* button_ = nullptr;
    engine::ui::TextBMFont* price_ = nullptr;
    bool pending_ = false;
    bool enabled_ = true;
    // The store's purchased, cancelled and failed answers.
    gameUtils::CustomListeners storeListeners_;
};
