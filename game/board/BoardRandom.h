#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// The board's random draws: `lrand48() % range`, the generator seeded with the current time in
// seconds when a board is built. The time comes from a replaceable source so that a test, or the
// runner's seed option, fixes a whole board.
namespace BoardRandom {

using TimeSource = std::function<long()>;

// An empty source restores the wall clock.
void setTimeSource(TimeSource source);
// The source's time in seconds.
long currentSeconds();
// srand48 with the current time.
void seedFromClock();
// lrand48() % range; 0, with a log line, for a range below 1.
int draw(int range);
// Up to `count` of `eligible`, each drawn with `draw` from those not taken yet, in ascending order:
// a pick over a list scanned first never waits for a lucky draw.
std::vector<int> pickDistinct(std::vector<int> eligible, size_t count);

}  // namespace BoardRandom
