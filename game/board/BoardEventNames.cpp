/*
 * Builds the name table on first use and shares it afterwards.
 */
#include "game/board/BoardEventNames.h"

namespace board {

const BoardEventNames& eventNames() {
    static const BoardEventNames names;
    return names;
}

}  // namespace board
