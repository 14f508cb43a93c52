/*
 * Draws from the process-wide lrand48 generator, so another caller of it shifts the sequence.
 * Seeding again with the same time repeats the same draws.
 */
#include "game/board/BoardRandom.h"

#include <algorithm>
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

std::vector<int> pickDistinct(std::vector<int> eligible, size_t count) {
    std::vector<int> picked;
    while (picked.size() < count && !eligible.empty()) {
        const auto index = static_cast<size_t>(draw(static_cast<int>(eligible.size())));
        // The pick is removed from the local copy, so no entry is taken twice: from {4, 9, 12},
        // draws of 2 and then 0 take 12 and 4, and the sort returns {4, 12}.
        picked.push_back(eligible[index]);
        eligible.erase(eligible.begin() + static_cast<std::ptrdiff_t>(index));
    }
    std::sort(picked.begin(), picked.end());
    return picked;
}

}  // namespace BoardRandom
