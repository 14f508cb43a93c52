#pragma once

#include "game/board/BehaviourCombo.h"

// A chain that holds a ice cream and a coffee maker (0x0FF); resolved like a one-combo chain for now.
class BehaviourRainbowCoffee : public BehaviourCombo {
public:
    explicit BehaviourRainbowCoffee(const BoardContext& context) : BehaviourCombo(context) {}
};
