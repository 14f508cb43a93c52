#pragma once

#include "game/board/BehaviourCombo.h"

// A chain that holds a cinnamon roll and a coffee maker (0xF0F); resolved like a one-combo chain for now.
class BehaviourCinnamonCoffee : public BehaviourCombo {
public:
    explicit BehaviourCinnamonCoffee(const BoardContext& context) : BehaviourCombo(context) {}
};
