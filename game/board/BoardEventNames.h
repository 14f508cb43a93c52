#pragma once

#include "game/events/EventNames.h"

namespace board {

// The names the board's parts send one another, in one place: the chain handler's moves, the
// animators' ends, kitchen fever, the combo tiles' own events, the combo food the counter takes and
// the board that can offer no move.
// The runner and the counter use them from here too.
#define MOXIBAN_BOARD_EVENTS(X)                \
    X(onTouchTile, notification)               \
    X(onMatchTiles, notification)              \
    X(onMatchWrong, notification)              \
    X(onEndAnimationRemove, notification)      \
    X(onEndAllAnimationRemove, notification)   \
    X(onEndAllAnimationFinish, notification)   \
    X(onEndAnimationComboTarget, notification) \
    X(onBehaviourKitchenFever, notification)   \
    X(onEndKitchenFever, notification)         \
    X(onEndAllAnimationFall, custom)           \
    X(onEndAnimationCreateTiles, custom)       \
    X(moveComboFunction, custom)               \
    X(noMoreMoves, custom)                     \
    X(onAnimationEvent, unsent)                \
    X(onAnimationComplete, custom)             \
    X(coffeeComboActivate, custom)             \
    X(coffeeComboDeActivate, custom)

MOXIBAN_EVENT_NAME_TABLE(BoardEventNames, MOXIBAN_BOARD_EVENTS);

// The one table of the board's names.
const BoardEventNames& eventNames();

}  // namespace board
