#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "game/data/FObject.h"

namespace engine {
class Node;
}
class MoneyAnimation;

// The floating "$1" that rises from every removed tile and pays one money when it arrives. The text
// is the counter's money text (`MoneyAnimation::startAnimationText`), run on this object's own
// clock, which the board's update advances. Each text is a copy of one made from the layout file;
// a landed text is kept and shown again, from its first look, by a later tile.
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
    // which a text shown again starts from.
    struct Text {
        engine::Node* holder = nullptr;
        engine::Node* label = nullptr;
        engine::Vec2 position;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        bool addMoney = false;
    };

    explicit MoneyEffects(engine::Node* effectsLayer);
    // A landed text again, or a new one.
    Text takeText();
    Text makeText();
    // A new text: a copy of the one made from the layout (or, when that is no widget, a new load).
    engine::Node* newText();

    // Texts made with the board: more than a plain move removes.
    static constexpr int kMadeAhead = 16;

    // The board's effects layer (the board outlives its money effects).
    engine::Node* effectsLayer_;
    engine::RefPtr<MoneyAnimation> animation_;
    // The text the copies are made from (never shown; it goes with the board).
    engine::RefPtr<engine::Node> model_;
    // The texts flying, those landed since the last update and those kept for later tiles.
    std::vector<Text> showing_;
    std::vector<Text> finished_;
    std::vector<Text> spare_;
    // The landed texts while they leave (kept for its buffer).
    std::vector<Text> landing_;
};
