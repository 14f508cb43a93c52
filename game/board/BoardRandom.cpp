#include "game/board/BoardRandom.h"

#include <cstdlib>
#include <ctime>
#include <utility>

#include "engine/base/Log.h"

namespace BoardRandom {

namespace {

TimeSource& source() {
    static TimeSource current;
    return current;
}

}  // namespace

void setTimeSource(TimeSource timeSource) {
    source() = std::move(timeSource);
}

long currentSeconds() {
    if (source()) return source()();
    return static_cast<long>(std::time(nullptr));
}

void seedFromClock() {
    srand48(currentSeconds());
}

int draw(int range) {
    if (range < 1) {
        engine::log("BoardRandom::draw: empty range %d", range);
        return 0;
    }
    return static_cast<int>(lrand48() % range);
}

}  // namespace BoardRandom
