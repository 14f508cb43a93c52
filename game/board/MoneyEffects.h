#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/data/FObject.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

// The floating "$1" that rises from every removed tile and pays one money when it arrives. The text
// is the counter's money text (`MoneyAnimation::textAnimation`), run on this object's own
// clock, which the board's update advances. Each text is a copy of one made from the layout file;
// a landed text is kept and shown again, from its first look, by a later tile. Each text keeps its
// animation (made with it, for no delay) and runs it again while the delay is the same.
class MoneyEffects : public FObject {
public:
    static MoneyEffects* create(engine::Node* effectsLayer);
    ~MoneyEffects() override;

    void update(float dt) override;
    void showMoneyFx(bool addMoney, float delay, float x, float y);
    // A text landed: it pays when it was shown to, and leaves at the next update.
    void onMoveCoinsEnded(engine::Node* holder);
    size_t getShowing() const { return showing_.size(); }

private:
    // A text: its holder (one reference), the label the animation moves and the label's first look,
    // which a text shown again starts from, and its animation with that animation's delay.
    struct Text {
        engine::Node* holder = nullptr;
        engine::Node* label = nullptr;
        engine::Vec2 position;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        bool addMoney = false;
        engine::RefPtr<engine::FiniteTimeAction> animation;
        float delay = 0.0f;
        bool shown = false;
    };

    explicit MoneyEffects(engine::Node* effectsLayer);
    // A landed text again, or a new one.
    Text takeText();
    Text makeText();
    // The text animation of `holder`, which lands it here.
    engine::FiniteTimeAction* animationFor(engine::Node* holder, float delay);
    // A new text: a copy of the one made from the layout (or, when that is no widget, a new load).
    engine::Node* newText();

    // Texts made with the board: more than a plain move removes.
    static constexpr int kMadeAhead = 16;

    // The board's effects layer (the board outlives its money effects).
    engine::Node* effectsLayer_;
    // The text the copies are made from (never shown; it goes with the board).
    engine::RefPtr<engine::Node> model_;
    // The texts flying, those landed since the last update and those kept for later tiles.
    std::vector<Text> showing_;
    std::vector<Text> finished_;
    std::vector<Text> spare_;
    // The landed texts while they leave (kept for its buffer).
    std::vector<Text> landing_;
};
