#pragma once

#include <vector>

#include "game/data/FObject.h"

namespace engine {
class Node;
}
class MoneyAnimation;

// The floating "$1" that rises from every removed tile and pays one money when it arrives. The text
// is the counter's money text (`MoneyAnimation::startAnimationText`), run on this object's own
// clock, which the board's update advances. Each text is a copy of one made from the layout file.
class MoneyEffects : public FObject {
public:
    static MoneyEffects* create(engine::Node* effectsLayer);
    ~MoneyEffects() override;

    void update(float dt) override;
    void showMoneyFx(bool addMoney, float delay, float x, float y);
    void onMoveCoinsEnded(engine::Node* holder, bool addMoney);
    size_t getShowing() const { return showing_.size(); }

private:
    explicit MoneyEffects(engine::Node* effectsLayer);
    // A new text: a copy of the one made from the layout (or, when that is no widget, a new load).
    engine::Node* newText();

    // The board's effects layer (the board outlives its money effects).
    engine::Node* effectsLayer_;
    engine::RefPtr<MoneyAnimation> animation_;
    // The text the copies are made from (never shown).
    engine::RefPtr<engine::Node> model_;
    // The texts flying and those landed since the last update, one reference each.
    std::vector<engine::Node*> showing_;
    std::vector<engine::Node*> finished_;
};
