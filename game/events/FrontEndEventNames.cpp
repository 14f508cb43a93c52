/*
 * Builds the front end's name table on the first call and shares that one constant instance
 * afterwards.
 */
#include "game/events/FrontEndEventNames.h"

namespace frontend {

const FrontEndEventNames& eventNames() {
    static const FrontEndEventNames names;
    return names;
}

}  // namespace frontend
