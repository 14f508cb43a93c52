#pragma once

#include "game/board/BehaviourCombo.h"

// A chain that holds a cinnamon roll and an ice cream (0xFF0); resolved like a one-combo chain for now.
class BehaviourCinnamonIceCream : public BehaviourCombo {
public:
    explicit BehaviourCinnamonIceCream(const BoardContext& context) : BehaviourCombo(context) {}
};
