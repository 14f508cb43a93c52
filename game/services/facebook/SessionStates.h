#pragma once

#include "game/services/facebook/Session.h"

namespace vavir::facebook {

// The session states from which a login goes ahead on its own once the device is online again (a
// token loaded, opening or open).
inline bool sessionCanLogIn() {
    Session* session = Session::getActiveSession();
    if (!session) return false;
    switch (session->getState()) {
        case Session::CREATED_TOKEN_LOADED:
        case Session::OPENING:
        case Session::OPENED:
        case Session::OPENED_TOKEN_UPDATED:
            return true;
        default:
            return false;
    }
}

}  // namespace vavir::facebook
