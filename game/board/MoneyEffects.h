#pragma once

#include <vector>

#include "game/data/FObject.h"

namespace engine {
class Node;
}
class MoneyAnimation;

// The floating "$1" that rises from every removed tile and pays one money when it arrives. The text
// is the counter's money text (`MoneyAnimation::startAnimationText`), run on this object's own
// clock, which the board's update advances.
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

    // The board's effects layer (the board outlives its money effects).
    engine::Node* effectsLayer_;
    engine::RefPtr<MoneyAnimation> animation_;
    // The texts flying and those landed since the last update, one reference each.
    std::vector<engine::Node*> showing_;
    std::vector<engine::Node*> finished_;
};
