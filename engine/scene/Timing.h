#pragma once

#include <algorithm>

namespace engine {

// Whether `elapsed` seconds reach `target`. Frame times arrive as floats (1/60 is not exact), so
// summing them may fall a hair short of a duration they cover; a relative tolerance of one
// millionth (at least a microsecond) makes 30 frames of 1/60 s reach 0.5 s.
inline bool timeReached(double elapsed, double target) {
    return elapsed + 1e-6 * std::max(1.0, target) >= target;
}

}  // namespace engine
