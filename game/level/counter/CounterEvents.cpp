/*
 * Builds the name table on first call, so other files' static initialisers can use it.
 */
#include "game/level/counter/CounterEvents.h"

const CounterEventNames& counterEventNames() {
    static const CounterEventNames names;
    return names;
}
