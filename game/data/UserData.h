#pragma once

#include <cstdint>
#include <unordered_map>

// One player's record. This part holds the lives and the levels' scores, stars and retries; the
// boosters, intros, roadblocks and the database and backend writes join it with the rest of the
// player's data.
class UserData {
public:
    UserData();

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

    // Per level (from 1); 0 for a level never played.
    int getScore(int level) const;
    int getStars(int level) const;
    int getLastRetry(int level) const;
    // With save and notify on the player's own record the score also adds to the total score;
    // the level keeps the best score. Nothing for level < 1 or score < 1.
    void setScore(int level, int score, bool save, bool notify);
    // Only more stars than stored are kept.
    void setStars(int level, int stars, bool save, bool notify);
    // 0 always resets; another count only when it exceeds the stored one.
    void setLastRetry(int level, int count, bool save, bool notify);
    // Every level's stars added up.
    int getStarsCount() const;
    // The first level from 1 to the data manager's level count that has no stars; the level count
    // when all have.
    int getLastLevelCompleted() const;
    long long getTotalScore() const;
    // Forgets the levels' scores, stars and retries; the rest stays.
    void clearData();

    int getMaxLives() const { return maxLives_; }
    int getSecondsPerLife() const { return secondsPerLife_; }
    std::int64_t getLivesClock() const { return livesClock_; }

private:
    // The clock value at which the stock is full: a refill's seconds before now.
    std::int64_t fullClock() const;

    int maxLives_ = 5;
    int secondsPerLife_ = 1200;
    std::int64_t livesClock_ = 0;
    // Scrambled, as the data manager's scrambler keeps them.
    long long totalScore_;
    std::unordered_map<int, int> scores_;
    std::unordered_map<int, int> stars_;
    std::unordered_map<int, int> retries_;
};
