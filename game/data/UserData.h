#pragma once

#include <cstdint>

// One player's record. This part holds the lives; the scores, stars, boosters, intros, roadblocks
// and the database and backend writes join it with the rest of the player's data.
class UserData {
public:
    UserData() = default;

    // Lives counted up from the lives clock: one per `getSecondsPerLife()` seconds, at most the maximum.
    int getLives() const;
    // Seconds until the next life; -1 when the stock is full.
    int getSecondsNextLive() const;
    // Takes the lives clock (a stored or server value), kept within the last full refill and now.
    void setLives(std::int64_t clock);
    // Gives one life back (none beyond the maximum) and saves the lives.
    void addLife(bool notify);
    // Takes one life; taking one from a full stock leaves the next due in one life's seconds.
    void consumeLife(bool notify);
    // For the player's own record: with `notify`, raises "data_change_lifes".
    void saveLives(bool notify);

    int getMaxLives() const { return maxLives_; }
    int getSecondsPerLife() const { return secondsPerLife_; }
    std::int64_t getLivesClock() const { return livesClock_; }

private:
    // The clock value at which the stock is full: a refill's seconds before now.
    std::int64_t fullClock() const;

    int maxLives_ = 5;
    int secondsPerLife_ = 1200;
    std::int64_t livesClock_ = 0;
};
