#pragma once

#include "game/events/EventNames.h"

// The names the booster bar's magic food sends itself: the charge is full, and the award's
// animation is over (with the booster's id as an int).
#define MOXIBAN_BOOSTER_BAR_EVENTS(X)   \
    X(executeMagicFoodFunction, custom) \
    X(doneMagicFoodFunction, custom)

MOXIBAN_EVENT_NAME_TABLE(BoosterBarEventNames, MOXIBAN_BOOSTER_BAR_EVENTS);

const BoosterBarEventNames& boosterBarEvents();
