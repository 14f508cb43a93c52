#include "game/data/DataManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/data/UserData.h"

namespace managers {
namespace {

TEST(DataManagerScramble, IsItsOwnInverseAndKeepsTheLowestBit) {
    for (int value : {0, 1, 2, 3, -1, -2, 1000, 123457, INT_MAX, INT_MIN}) {
        const int scrambled = DataManager::ixor(value);
        EXPECT_EQ(DataManager::ixor(scrambled), value) << value;
        EXPECT_EQ(scrambled & 1, value & 1) << value;
        EXPECT_NE(scrambled, value) << value;
    }
    // Zero is not stored as zero.
    EXPECT_NE(DataManager::ixor(0), 0);
}

TEST(DataManagerScramble, AddWorksOnTheScrambledForm) {
    const struct {
        int start, amount, result;
    } cases[] = {{0, 5, 5}, {10, -1, 9}, {1, -1, 0}, {0, -3, -3}, {INT_MAX, 1, INT_MIN}};
    for (const auto& c : cases) {
        EXPECT_EQ(DataManager::ixor(DataManager::ixorAdd(DataManager::ixor(c.start), c.amount)), c.result)
            << c.start << " + " << c.amount;
    }
}

TEST(DataManagerScramble, TheWideFormsScrambleTheLowWordAndCarry) {
    const long long big = 0x0000000700000002LL;
    const long long scrambled = DataManager::ixor(big);
    EXPECT_EQ(scrambled >> 32, 7);
    EXPECT_NE(scrambled, big);
    EXPECT_EQ(DataManager::ixor(scrambled), big);
    EXPECT_EQ(static_cast<int>(scrambled & 0xFFFFFFFF), DataManager::ixor(2));
    const long long nearCarry = 0xFFFFFFFFLL;
    EXPECT_EQ(DataManager::ixor(DataManager::ixorAdd(DataManager::ixor(nearCarry), 1)), 0x100000000LL);
    EXPECT_EQ(DataManager::ixor(DataManager::ixorAdd(DataManager::ixor(0LL), -1)), -1LL);
}

TEST(DataManagerClock, CountsTicksFromItsAnchor) {
    auto* data = DataManager::getInstance();
    std::int64_t ticks = 500;
    data->setTickSource([&] { return ticks; });
    data->setCurrentTimeStamp(1'000'000, false);
    EXPECT_EQ(data->getCurrenTimeStamp(), 1'000'000);
    ticks += 90;
    EXPECT_EQ(data->getCurrenTimeStamp(), 1'000'090);
    // A new tick source keeps the time it had reached.
    data->setTickSource([] { return std::int64_t{7}; });
    EXPECT_EQ(data->getCurrenTimeStamp(), 1'000'090);
    data->setTickSource(nullptr);
    EXPECT_EQ(data->getCurrenTimeStamp(), 1'000'090);
}

class LivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        data->setTickSource([this] { return ticks; });
        data->setCurrentTimeStamp(kNow, true);
    }
    void TearDown() override { data->setTickSource(nullptr); }

    static constexpr std::int64_t kNow = 5'000'000;
    DataManager* data = DataManager::getInstance();
    UserData record;  // a record that is not the player's, so nothing is announced
    std::int64_t ticks = 0;
};

TEST_F(LivesTest, LivesCountUpFromTheClock) {
    const struct {
        std::int64_t clockBeforeNow;
        int lives;
        int nextLife;
    } cases[] = {{3000, 2, 600}, {2400, 2, 1200}, {6000, 5, -1}, {9000, 5, -1}, {1, 0, 1199}, {5999, 4, 1}};
    for (const auto& c : cases) {
        record.setLives(kNow - c.clockBeforeNow);
        EXPECT_EQ(record.getLives(), c.lives) << c.clockBeforeNow;
        EXPECT_EQ(record.getSecondsNextLive(), c.nextLife) << c.clockBeforeNow;
    }
}

TEST_F(LivesTest, TakingAndGivingLives) {
    record.setLives(kNow - 9000);  // kept at the full stock
    EXPECT_EQ(record.getLivesClock(), kNow - 6000);
    record.consumeLife(false);
    EXPECT_EQ(record.getLivesClock(), kNow - 6000 + 1200);
    EXPECT_EQ(record.getLives(), 4);
    EXPECT_EQ(record.getSecondsNextLive(), 1200);

    record.setLives(kNow - 2400);
    record.consumeLife(false);
    EXPECT_EQ(record.getLives(), 1);
    record.setLives(kNow - 2400);
    record.addLife(false);
    EXPECT_EQ(record.getLives(), 3);

    // A clock in the future is kept at one second before now.
    record.setLives(kNow + 50);
    EXPECT_EQ(record.getLivesClock(), kNow - 1);
    EXPECT_EQ(record.getLives(), 0);
    EXPECT_EQ(record.getSecondsNextLive(), 1199);
    ticks += 1199;
    EXPECT_EQ(record.getLives(), 1);
}

}  // namespace
}  // namespace managers
