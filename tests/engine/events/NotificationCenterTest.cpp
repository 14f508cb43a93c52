/*
 * Checks the notification centre: who hears a post, and what happens when callbacks change the
 * centre while it is posting. Observers are registered for a target and a name, then a post calls
 * them and the tests look at counters, label lists or received pointers. The centre is a single
 * shared instance, so the fixture destroys it before and after each test.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using moxiban::testing::LogCapture;

// A plain Ref to stand for observers and senders.
class Thing : public Ref {
public:
    Thing() = default;
    void onNotice(Ref* object) { received.push_back(object); }
    // Keeps the pointers as they came, null included, without taking references.
    std::vector<Ref*> received;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // Observers left by earlier code in the same process would hear this test's posts. The next
    // getInstance call creates a new, empty centre.
    void SetUp() override { NotificationCenter::destroyInstance(); }
    void TearDown() override { NotificationCenter::destroyInstance(); }
    NotificationCenter* center() const { return NotificationCenter::getInstance(); }
};

// A sender filter, a posted object and the outcome. Objects are given as indexes, because the real
// ones exist only while the test runs.
struct FilterCase {
    const char* name;
    bool filterOnA;  // the observer's sender filter is A (else none)
    int posted;      // 0: no object, 1: A, 2: B
    bool delivered;
    int receivedAs;  // 0: null, 1: A, 2: B
};

// Test names show the case, not the bytes.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class SenderFilter : public NotificationCenterTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SenderFilter, DeliversByTheObserversFilter) {
    const FilterCase& c = GetParam();
    Thing a, b, observer;
    // Maps the indexes of the case to objects, for the posted one and the received one alike.
    Ref* objects[] = {nullptr, &a, &b};
    center()->addObserver(&observer, &Thing::onNotice, "customerServed", c.filterOnA ? &a : nullptr);
    center()->postNotification("customerServed", objects[c.posted]);
    // An assertion that ends the test on failure, because the next step reads the first element
    // and would run past an empty list.
    ASSERT_EQ(observer.received.size(), c.delivered ? 1u : 0u);
    if (c.delivered) {
        EXPECT_EQ(observer.received[0], objects[c.receivedAs]);
    }
}

// The last case is the least obvious: a post without an object still reaches an observer that
// filters on A, and it receives A, not null.
INSTANTIATE_TEST_SUITE_P(Posts, SenderFilter,
                         ::testing::Values(FilterCase{"NoFilterNoObject", false, 0, true, 0},
                                           FilterCase{"NoFilterAnyObject", false, 2, true, 2},
                                           FilterCase{"FilterMatches", true, 1, true, 1},
                                           FilterCase{"FilterDiffers", true, 2, false, 0},
                                           FilterCase{"NoObjectReachesFilteredObserver", true, 0, true, 1}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

// Each callback adds a different power of ten, so the total tells which of them ran.
TEST_F(NotificationCenterTest, ATargetObservesANameOnlyOnce) {
    LogCapture log;
    Thing observer;
    int calls = 0;
    EXPECT_TRUE(center()->addObserver(
        &observer, [&](Ref*) { ++calls; }, "activateBoard"));
    // Refused because this target already observes the name. The first callback stays in place, so
    // the post adds 1, not 10.
    EXPECT_FALSE(center()->addObserver(
        &observer, [&](Ref*) { calls += 10; }, "activateBoard"));
    EXPECT_TRUE(center()->addObserver(
        &observer, [&](Ref*) { calls += 100; }, "disableBoard"));
    center()->postNotification("activateBoard");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains("activateBoard"));

    center()->removeObserver(&observer, "activateBoard");
    EXPECT_TRUE(center()->addObserver(
        &observer, [&](Ref*) { calls += 1000; }, "activateBoard"))
        << "remove, then add again";
    center()->postNotification("activateBoard");
    // The 1 from the first post plus 1000 from the callback that replaced it.
    EXPECT_EQ(calls, 1001);
    // Returns how many registrations went: "activateBoard" and "disableBoard".
    EXPECT_EQ(center()->removeAllObservers(&observer), 2);
    center()->postNotification("disableBoard");
    EXPECT_EQ(calls, 1001);
}

// An observer removed during a post is not called, and one added during it waits for the next
// post.
TEST_F(NotificationCenterTest, APostWalksTheObserversOfItsStart) {
    Thing first, second, added;
    std::vector<std::string> calls;
    center()->addObserver(
        &first,
        [&](Ref*) {
            calls.push_back("first");
            center()->removeObserver(&second, "activateBoard");
            // Runs again in the second post, where added already observes the name; the repeat is
            // refused and "added" is heard once.
            center()->addObserver(
                &added, [&](Ref*) { calls.push_back("added"); }, "activateBoard");
        },
        "activateBoard");
    center()->addObserver(
        &second, [&](Ref*) { calls.push_back("second"); }, "activateBoard");
    center()->postNotification("activateBoard");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    center()->postNotification("activateBoard");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// The inner post finishes before "outer second" is called. Posting twice shows that the nesting
// leaves nothing behind that would upset a later post.
TEST_F(NotificationCenterTest, APostFromACallbackRunsWholeAndTheOuterPostGoesOn) {
    Thing outerFirst, inner, outerSecond;
    std::vector<std::string> calls;
    center()->addObserver(
        &outerFirst,
        [&](Ref*) {
            calls.push_back("outer first");
            center()->postNotification("inner");
        },
        "outer");
    center()->addObserver(
        &inner, [&](Ref*) { calls.push_back("inner"); }, "inner");
    center()->addObserver(
        &outerSecond, [&](Ref*) { calls.push_back("outer second"); }, "outer");
    center()->postNotification("outer");
    center()->postNotification("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer first", "inner", "outer second", "outer first", "inner",
                                               "outer second"}));
}

// The post must stop cleanly when its own centre is gone: the callback destroys the instance that
// is calling it.
TEST_F(NotificationCenterTest, ACallbackMayDestroyTheCentreDuringItsPost) {
    Thing first, second;
    int secondCalls = 0;
    center()->addObserver(
        &first, [&](Ref*) { NotificationCenter::destroyInstance(); }, "endGame");
    center()->addObserver(
        &second, [&](Ref*) { ++secondCalls; }, "endGame");
    center()->postNotification("endGame");
    EXPECT_EQ(secondCalls, 0);
    // getInstance makes a fresh centre here, so the count of 0 shows that no observer was carried
    // over.
    EXPECT_EQ(center()->getObserverCount("endGame"), 0u);
}

// The callback drops its own registration, so the centre must not depend on the stored entry after
// the call. The second post then finds nobody and calls stays at 1.
TEST_F(NotificationCenterTest, AnObserverMayRemoveItselfWhileCalled) {
    Thing self;
    int calls = 0;
    center()->addObserver(
        &self,
        [&](Ref*) {
            ++calls;
            center()->removeAllObservers(&self);
        },
        "continuePage");
    center()->postNotification("continuePage");
    center()->postNotification("continuePage");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center()->getObserverCount("continuePage"), 0u);
}

TEST_F(NotificationCenterTest, AnInheritedMemberFunctionCanObserve) {
    // The function belongs to Thing while the observer is a Special, so the centre has to accept a
    // member function of a base class and call it on the derived object.
    struct Special : Thing {};
    Special observer;
    Thing sender;
    center()->addObserver(&observer, &Thing::onNotice, "onEndAnimationRemove");
    center()->postNotification("onEndAnimationRemove", &sender);
    EXPECT_EQ(observer.received, (std::vector<Ref*>{&sender}));
}

}  // namespace
}  // namespace engine
