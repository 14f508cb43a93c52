/*
 * Keeps a touch's current, previous and start locations; each move shifts current into previous,
 * so the delta covers only the latest move.
 */
#include "engine/events/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location, const Vec2& screenLocation) {
    id_ = id;
    location_ = location;
    previousLocation_ = location;
    startLocation_ = location;
    screenLocation_ = screenLocation;
}

void Touch::moveTo(const Vec2& location, const Vec2& screenLocation) {
    previousLocation_ = location_;
    location_ = location;
    screenLocation_ = screenLocation;
}

}  // namespace engine
