/*
 * Builds the event-name table on the first call and shares it.
 */
#include "game/level/BoosterBarEvents.h"

const BoosterBarEventNames& boosterBarEvents() {
    static const BoosterBarEventNames names;
    return names;
}
