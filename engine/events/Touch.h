#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen. Locations are in design coordinates (origin bottom-left, y up), the
// space nodes live in; `getLocationInView` is the raw screen point (origin top-left, y down).
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    // The move since the previous location.
    Vec2 getDelta() const { return location_ - previousLocation_; }
    Vec2 getLocationInView() const { return screenLocation_; }

    // Sets the first location (previous and start follow it).
    void setTouchInfo(int id, const Vec2& location, const Vec2& screenLocation);
    // Moves on; the current location becomes the previous one.
    void moveTo(const Vec2& location, const Vec2& screenLocation);

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
    Vec2 screenLocation_;
};

}  // namespace engine
