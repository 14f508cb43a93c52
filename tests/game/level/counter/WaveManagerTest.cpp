/*
 * Drives a wave manager through the director's frames and checks when its records arrive and when
 * the wave's end is announced. The fixture notes the manager's spawn and ended events with their
 * frame, so a test starts a wave, reports moves with checkCreateCustomer, lets time pass with run
 * and compares the notes. Frames come 60 a second, so 0.1 s is 6 frames. Moves reported before the
 * start are not counted.
 */
#include "game/level/counter/WaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/content/LevelXMLReader.h"
#include "game/level/LevelFixture.h"
#include "game/level/counter/WaveManagerGlasses.h"

namespace moxiban::testing {
namespace {

// What a wave announced: the record's payment (its name here) or "end", and the frame it came in.
struct Announcement {
    std::string what;
    unsigned int frame;
};

// Manager and Record have to belong together: the event hands the record over untyped, and the
// cast in the spawn listener relies on this pairing without a check.
template <typename Manager, typename Record>
class WaveFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        manager = Manager::create();
        scene()->addChild(manager);
        manager->scheduleUpdate();
        auto* dispatcher = director()->getEventDispatcher();
        dispatcher->addCustomEventListener(manager->getSpawnEventName(), [this](engine::EventCustom* e) {
            heard.push_back({std::to_string(static_cast<Record*>(e->getUserData())->orderPayment), frame()});
        });
        dispatcher->addCustomEventListener(manager->getEndedEventName(), [this](engine::EventCustom*) {
            heard.push_back({"end", frame()});
        });
    }
    // Records named by their payment, arriving at these counts.
    void start(const std::vector<int>& counts, bool shuffle = false) {
        records.clear();
        // The name is the place in counts, not the order of arrival: start({4, 0, 2}) makes "0",
        // "1" and "2", which arrive as "1", "2", "0".
        for (size_t i = 0; i < counts.size(); ++i) {
            Record record;
            record.orderPayment = static_cast<int>(i);
            record.movesToSpawn = counts[i];
            records.push_back(record);
        }
        // Pointers are taken in a second loop because push_back can move the records to new
        // storage, which would leave earlier pointers dangling.
        std::vector<Record*> pointers;
        for (auto& record : records)
            pointers.push_back(&record);
        startFrame = frame();
        manager->start(shuffle, pointers);
    }
    unsigned int frame() const { return director()->getTotalFrames(); }
    std::vector<std::string> arrivals() const {
        std::vector<std::string> out;
        for (const auto& a : heard)
            out.push_back(a.what);
        return out;
    }
    // Frames after the start at which each announcement came.
    std::vector<unsigned int> frames() const {
        std::vector<unsigned int> out;
        for (const auto& a : heard)
            out.push_back(a.frame - startFrame);
        return out;
    }

    Manager* manager = nullptr;
    std::vector<Record> records;
    std::vector<Announcement> heard;
    unsigned int startFrame = 0;
};

using WaveManagerTest = WaveFixture<WaveManager, CustomerData>;
using WaveManagerGlassesTest = WaveFixture<WaveManagerGlasses, GlassData>;

TEST_F(WaveManagerTest, ArrivalsComeByCountedMovesATenthApart) {
    start({0, 0, 2});
    run(0.25f);
    EXPECT_EQ(arrivals(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(frames(), (std::vector<unsigned int>{6, 12}));
    manager->checkCreateCustomer(false);
    run(0.5f);
    EXPECT_EQ(arrivals().size(), 2u) << "one counted move is not enough";
    manager->checkCreateCustomer(false);
    const unsigned int moved = frame();
    run(0.2f);
    EXPECT_EQ(arrivals(), (std::vector<std::string>{"0", "1", "2", "end"}));
    EXPECT_EQ(heard[2].frame - moved, 6u);
    EXPECT_EQ(heard[3].frame, heard[2].frame) << "the end comes with the last arrival";
}

// Passing true reports that nobody is waiting, which brings record 2 at count 1 instead of 2. The
// early delay is 0.5 s, or 30 frames: 27 frames after the move it is still missing, 6 frames later
// it is there.
TEST_F(WaveManagerTest, NobodyWaitingBringsTheNextOneEarly) {
    start({0, 0, 2});
    run(0.25f);
    manager->checkCreateCustomer(true);
    const unsigned int moved = frame();
    run(0.45f);
    EXPECT_EQ(arrivals().size(), 2u);
    run(0.1f);
    ASSERT_EQ(arrivals(), (std::vector<std::string>{"0", "1", "2", "end"}));
    EXPECT_EQ(heard[2].frame - moved, 30u) << "0.2 x 2 + 0.1 s";
    // Its own count comes later and brings nobody again.
    manager->checkCreateCustomer(false);
    run(0.5f);
    EXPECT_EQ(arrivals().size(), 4u);
}

// The first move takes record 1 ahead of its count of 3, and the second finds it already under
// way. The third move reaches that count, when record 1 must not come again; the exact list would
// show a second "1".
TEST_F(WaveManagerTest, QuickMovesDoNotBringTheSameRecordTwice) {
    start({0, 3, 5});
    run(0.2f);
    // Two moves in a row with nobody waiting, well within the early delay.
    manager->checkCreateCustomer(true);
    manager->checkCreateCustomer(true);
    run(1.0f);
    manager->checkCreateCustomer(true);
    run(1.0f);
    EXPECT_EQ(arrivals(), (std::vector<std::string>{"0", "1", "2", "end"}));
}

// The one move gives record 1 two reasons to come, its count of 1 and nobody waiting, while record
// 0 is still inside its 0.1 s. It must come once, and after record 0.
TEST_F(WaveManagerTest, ACountedMoveBeforeAQueuedArrivalTakesTheNextRecord) {
    start({0, 1});
    // Record 0 is still on its way when the first move is counted.
    manager->checkCreateCustomer(true);
    run(0.5f);
    EXPECT_EQ(arrivals(), (std::vector<std::string>{"0", "1", "end"}));
}

TEST_F(WaveManagerTest, RecordsComeInCountOrder) {
    start({4, 0, 2});
    run(0.2f);
    EXPECT_EQ(arrivals(), (std::vector<std::string>{"1"}));
    for (int move = 0; move < 4; ++move) {
        manager->checkCreateCustomer(false);
        run(0.2f);
    }
    EXPECT_EQ(arrivals(), (std::vector<std::string>{"1", "2", "0", "end"}));
}

TEST_F(WaveManagerTest, ShuffleOnlyChangesWhoComesWhen) {
    start({0, 3, 6}, true);
    std::multiset<int> counts;
    // Read after the start, because the manager got pointers to the records and may have changed
    // their counts. A multiset leaves the order out, so the check holds whichever way the shuffle
    // fell.
    for (const auto& record : records)
        counts.insert(record.movesToSpawn);
    EXPECT_EQ(counts, (std::multiset<int>{0, 3, 6}));
    run(0.2f);
    ASSERT_EQ(arrivals().size(), 1u);
    EXPECT_EQ(records[static_cast<size_t>(std::stoi(arrivals()[0]))].movesToSpawn, 0);
}

TEST_F(WaveManagerTest, NoRecordsNoEvents) {
    start({});
    manager->checkCreateCustomer(true);
    run(1.0f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(WaveManagerTest, NothingBeforeTheStartAndNothingWhilePaused) {
    manager->checkCreateCustomer(true);
    EXPECT_EQ(manager->getCount(), 0);
    start({0});
    manager->pause();
    run(0.5f);
    EXPECT_TRUE(heard.empty());
    manager->resume();
    run(0.1f);
    EXPECT_EQ(arrivals(), (std::vector<std::string>{"0", "end"}));
}

// The fixture asks the manager for its event names, so a changed name would go unnoticed without
// these literal checks.
TEST_F(WaveManagerGlassesTest, GlassesComeTheSameWayUnderTheirOwnNames) {
    EXPECT_EQ(manager->getSpawnEventName(), "WaveManagerSpawnGlass");
    EXPECT_EQ(manager->getEndedEventName(), "WaveManagerWaveEndedGlasses");
    start({0, 1});
    run(0.2f);
    manager->checkCreateCustomer(false);
    run(0.2f);
    EXPECT_EQ(arrivals(), (std::vector<std::string>{"0", "1", "end"}));
}

}  // namespace
}  // namespace moxiban::testing
