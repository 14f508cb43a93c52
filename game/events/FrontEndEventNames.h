#pragma once

#include "game/events/EventNames.h"

namespace frontend {

// The names the screens outside a level send: the main menu's buttons, the stories' pages, the end of
// the map's unlock animation and a friends' face opened on the map.
#define MOXIBAN_FRONTEND_EVENTS(X)       \
    X(onPlay, custom)                    \
    X(onConnect, custom)                 \
    X(continuePage, notification)        \
    X(onUnlockLevelAnimation, custom)    \
    X(onHideEvent, custom)

MOXIBAN_EVENT_NAME_TABLE(FrontEndEventNames, MOXIBAN_FRONTEND_EVENTS);

// The one table of the front end's names.
const FrontEndEventNames& eventNames();

}  // namespace frontend
