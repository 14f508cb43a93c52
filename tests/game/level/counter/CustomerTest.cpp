/*
 * Drives a customer at the counter through its life: arrival, mood changes, boosters, serving and
 * leaving. The fixture builds the customer with the factory, puts it in the running scene and
 * draws its order, while two callbacks record when the money shows and when the customer may be
 * removed. Moves reach the customer through checkAvailableMovements, which ages the mood, and
 * moveDone, which feeds the order. Animations, voices and the gauge advance on the simulated
 * clock, so the tests alternate calls with short runs and check just before and just after a
 * change is due.
 */
#include "game/level/counter/Customer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/level/LevelFixture.h"
#include "game/level/counter/CustomerFactory.h"
#include "game/level/counter/MoodCounter.h"
#include "game/level/counter/OrderBalloon.h"
#include "support/LogCapture.h"

namespace moxiban::testing {
namespace {

// The callbacks capture this and write into the two vectors below, so a customer must not call
// them after the fixture is gone.
class CustomerTest : public LevelFixture {
protected:
    // A customer at the counter (in the running scene) with its balloon and gauge drawn.
    Customer* arrive(int type, std::vector<std::string> products, std::vector<int> quantities,
                     int movesToChange = 3, int payment = 50) {
        // The fourth argument, 0, is passed for all customers here; the tests vary just type,
        // order, movesToChange and payment.
        Customer* arrival = CustomerFactory::getInstance()->createCustomer(
            scene(), customer(std::move(products), std::move(quantities), 0, movesToChange, type, payment),
            [this](Customer* c) { shownMoney.push_back(c); },
            [this](Customer* c) { readyToRemove.push_back(c); });
        own(arrival);
        scene()->addChild(arrival);
        // The order is drawn after the customer joins the scene, and the tests read balloon and
        // gauge state only after this call.
        arrival->drawOrder(LevelXMLReader::getInstance()->products, scene());
        return arrival;
    }
    static std::string movement(Customer* customer) {
        return customer->getArmature()->getAnimation()->getCurrentMovementID();
    }
    // Runs the customer's own clock (the gauge) with the engine's.
    void runCustomer(Customer* customer, float seconds) {
        // Adding 0.5 rounds to the nearest frame: a quotient of 59.9999 gives 60 frames, where
        // plain truncation would give 59 and end the run a frame early.
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The gauge moves only when update is called here; run() and step() alone advance the
            // engine's animations, so needle and shine checks go through this helper.
            customer->update(kDt);
            step(1, kDt);
        }
    }
    static int payment(int mood) { return GameXMLReader::getInstance()->getMoodPayment(mood); }

    // Filled in call order and compared as whole vectors, so a callback that fires twice for one
    // customer fails the test as surely as one that never fires.
    std::vector<Customer*> shownMoney;
    std::vector<Customer*> readyToRemove;
};

TEST_F(CustomerTest, TypesChooseTheirCharacter) {
    struct Case {
        int type;
        const char* armature;
    };
    // In the rows up to 13, type n uses customer n+1, for example 8 gives customer9. Types 14 and
    // 15 break that pattern and share customer10 with type 9, yet getType must still return the
    // requested number.
    const Case cases[] = {
        {0, "_Tarvello/_anims/customer1_allAnims"},   {8, "_Tarvello/_anims/customer9_allAnims"},
        {9, "_Tarvello/_anims/customer10_allAnims"},  {10, "_Tarvello/_anims/customer11_allAnims"},
        {13, "_Tarvello/_anims/customer14_allAnims"}, {14, "_Tarvello/_anims/customer10_allAnims"},
        {15, "_Tarvello/_anims/customer10_allAnims"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Customer* customer = arrive(c.type, {"1"}, {1});
        EXPECT_EQ(customer->getType(), c.type);
        EXPECT_EQ(customer->getArmature()->getName(), c.armature);
        EXPECT_NE(customer->getArmature()->getArmatureData(), nullptr);
    }
}

TEST_F(CustomerTest, RandomAndUnknownTypesGetOneOfTheSixteen) {
    LogCapture log;
    // -1 asks for a random type, while 16 and -7 lie just above and below the valid range. All
    // three must end inside 0 to kTypeCount - 1, but the log is checked just for the two unknown
    // ones.
    for (int type : {-1, 16, -7}) {
        SCOPED_TRACE(type);
        Customer* customer = arrive(type, {"1"}, {1});
        EXPECT_GE(customer->getType(), 0);
        EXPECT_LT(customer->getType(), CustomerFactory::kTypeCount);
    }
    EXPECT_TRUE(log.contains("customer type 16"));
    EXPECT_TRUE(log.contains("customer type -7"));
}

TEST_F(CustomerTest, ArrivesThenWaitsHappy) {
    Customer* customer = arrive(2, {"1"}, {2});
    // Checked before the clock moves, so the arrival sound has to be requested while the customer
    // is being created or drawn, not by a later timer.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"audio/customer_arriving.mp3"}));
    // One frame is needed before the movement name is read, since the appear animation is what
    // that first frame shows.
    step(1);
    EXPECT_EQ(movement(customer), Customer::APPEAR);
    run(1.0f);
    EXPECT_EQ(movement(customer), "happy");
    EXPECT_EQ(customer->getMood(), 0);
    EXPECT_EQ(customer->getMoodPayment(), payment(0));
}

// With movesToChange 3 the mood steps at moves 3, 6, 9 and 12, reaching 4 at the last of these.
// Move 15 would be the fifth step; there is no worse mood, so the mood stays 4 and the call
// returns true, meaning the customer leaves.
TEST_F(CustomerTest, MoodSoursEveryMovesToChangeAndLeavesFromTheWorst) {
    Customer* customer = arrive(2, {"1"}, {2}, 3);
    std::vector<int> moods;
    std::vector<bool> leaves;
    for (int move = 1; move <= 15; ++move) {
        leaves.push_back(customer->checkAvailableMovements(true));
        moods.push_back(customer->getMood());
    }
    EXPECT_EQ(moods, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4}));
    // One true in total, together with the last entry being true, proves that the first 14 moves
    // all returned false.
    EXPECT_EQ(std::count(leaves.begin(), leaves.end(), true), 1);
    EXPECT_TRUE(leaves.back()) << "the 15th counted move";
    EXPECT_EQ(customer->getMoodPayment(), payment(4));
}

// An interval of 1 makes each counted move a step, so four moves reach mood 4 and the fifth asks
// the customer to leave. The gauge then shows a fifth stage, although getMood stays at kVeryAngry.
TEST_F(CustomerTest, TheWorstMoodOnlyTurnsTheGaugeToFive) {
    Customer* customer = arrive(2, {"1"}, {2}, 1);
    for (int move = 0; move < 4; ++move)
        customer->checkAvailableMovements(true);
    // A full second lets the needle come to rest at 354, so the later comparison shows that the
    // extra stage doesn't push it further.
    runCustomer(customer, 1.0f);
    MoodCounter* gauge = customer->getMoodCounter();
    EXPECT_FLOAT_EQ(gauge->getNeedle()->getRotation(), 354.0f);
    EXPECT_EQ(movement(customer), "veryAngry");
    ASSERT_TRUE(customer->checkAvailableMovements(true));
    EXPECT_EQ(customer->getMood(), Customer::kVeryAngry);
    // The second red shine flashes for mood 5; the needle stays at the end of the scale.
    runCustomer(customer, 0.1f);
    EXPECT_GT(gauge->getShine(5)->getOpacity(), 0);
    runCustomer(customer, 1.0f);
    EXPECT_FLOAT_EQ(gauge->getNeedle()->getRotation(), 354.0f);
}

TEST_F(CustomerTest, NoStepWhenTheMoveIsNotCountedOrTheOrderIsDone) {
    // The interval of 1 makes the check strict: a single counted move would already change the
    // mood from 0.
    Customer* notCounted = arrive(2, {"1"}, {2}, 1);
    EXPECT_FALSE(notCounted->checkAvailableMovements(false));
    EXPECT_EQ(notCounted->getMood(), 0);

    Customer* finished = arrive(2, {"1"}, {2}, 1);
    std::map<int, int> move = {{1, 2}};
    // Completes the order of two, after which even a counted move no longer ages the mood.
    finished->moveDone(move);
    EXPECT_FALSE(finished->checkAvailableMovements(true));
    EXPECT_EQ(finished->getMood(), 0);
}

TEST_F(CustomerTest, TheVoiceFollowsTheTypeParity) {
    struct Case {
        int type;
        float delay;
        const char* voice;
    };
    // Odd types speak with the woman's voice after 0.5 s, even types with the man's after 0.2 s.
    // Each is checked 0.05 s before and after its delay: for type 3 there is silence at 0.45 s and
    // the voice at 0.55 s.
    for (const Case& c : {Case{3, 0.5f, "audio/woman_serious.mp3"}, Case{4, 0.2f, "audio/man_serious.mp3"}}) {
        SCOPED_TRACE(c.type);
        Customer* customer = arrive(c.type, {"1"}, {2}, 1);
        // Drops the arrival sound, so the next sound recorded has to be the voice for the mood
        // change.
        clearSounds();
        customer->checkAvailableMovements(true);
        run(c.delay - 0.05f);
        EXPECT_TRUE(sounds().empty());
        run(0.1f);
        EXPECT_EQ(sounds(), std::vector<std::string>{c.voice});
    }
}

TEST_F(CustomerTest, MoodReliefShowsHappyButKeepsTheTipAndTheCount) {
    Customer* customer = arrive(2, {"1"}, {2}, 2);
    // Seven moves at an interval of 2 make three steps and leave one move over: mood 3, counter 1.
    // The counter must survive the relief, so that a single further move completes the next pair.
    for (int move = 0; move < 7; ++move)
        customer->checkAvailableMovements(true);
    ASSERT_EQ(customer->getMood(), 3);
    ASSERT_EQ(customer->getMoveCounter(), 1);
    customer->applyBoosterMood();
    EXPECT_EQ(customer->getMood(), 0);
    // Relief changes the mood shown, not the money: the tip stays that of mood 3, and the total is
    // 50 plus that tip.
    EXPECT_EQ(customer->getMoodPayment(), payment(3));
    EXPECT_EQ(customer->moneyEarned(), 50 + payment(3));
    EXPECT_FLOAT_EQ(customer->getMoodCounter()->getNeedle()->getRotation(), MoodCounter::kNeedleAngles[0]);
    // The happy armature starts transparent and is fully opaque 0.3 s later, while the old one
    // still counts as a child.
    EXPECT_EQ(customer->getArmature()->getOpacity(), 0);
    // Taken after the relief, so it includes both temporary children, the effect and the old mood;
    // 1.5 s later both must be gone.
    const size_t withEffects = customer->getChildrenCount();
    run(0.3f);
    EXPECT_EQ(movement(customer), "happy");
    EXPECT_EQ(customer->getArmature()->getOpacity(), 255);
    run(1.2f);
    EXPECT_EQ(customer->getChildrenCount(), withEffects - 2) << "the effect and the old mood are gone";
    // The count goes on from where it was: one more move makes the next step.
    customer->checkAvailableMovements(true);
    EXPECT_EQ(customer->getMood(), 1);
}

TEST_F(CustomerTest, DoubleCashDoublesOnceAndStaysAfterServing) {
    Customer* customer = arrive(2, {"1"}, {2}, 3, 40);
    EXPECT_TRUE(customer->canapplyBooster2x());
    customer->applyBooster2x();
    engine::Armature* effect = customer->getDoubleCashEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(customer->canapplyBooster2x());
    customer->applyBooster2x();
    EXPECT_EQ(customer->getDoubleCashEffect(), effect);
    // A second application would give 4 times the sum; the same effect pointer above also shows
    // that no second effect was made.
    EXPECT_EQ(customer->moneyEarned(), 2 * (40 + payment(0)));
    std::map<int, int> move = {{1, 2}};
    customer->moveDone(move);
    EXPECT_TRUE(customer->isServed());
    EXPECT_EQ(customer->moneyEarned(), 2 * (40 + payment(0)));
}

TEST_F(CustomerTest, ServedCustomerTakesTheOrderAndGoes) {
    Customer* customer = arrive(2, {"1", "3"}, {1, 1});
    customer->applyBooster2x();
    std::map<int, int> move = {{1, 1}};
    customer->moveDone(move);
    EXPECT_TRUE(shownMoney.empty());
    // One of the two is taken and the other stays in the map, so moveDone must change the caller's
    // map for the next customer to get the rest.
    move = {{3, 2}};
    customer->moveDone(move);
    ASSERT_EQ(shownMoney, std::vector<Customer*>{customer});
    EXPECT_TRUE(customer->isServed());
    EXPECT_TRUE(customer->isGone());
    EXPECT_EQ(customer->getMoodCounter()->getWidget(), nullptr);
    EXPECT_EQ(move, (std::map<int, int>{{3, 1}}));

    // Serving only reports through the callback. The leaving animation starts with this call, made
    // here because the recording callback doesn't make it.
    customer->playOrderReceivedAnimation();
    step(1);
    EXPECT_EQ(movement(customer), Customer::ORDER_RECEIVED);
    run(1.0f);
    EXPECT_EQ(movement(customer), Customer::VANISH);
    EXPECT_TRUE(readyToRemove.empty());
    run(0.8f);
    EXPECT_EQ(readyToRemove, std::vector<Customer*>{customer});
    EXPECT_EQ(customer->getDoubleCashEffect(), nullptr);
    EXPECT_FALSE(customer->getMoodCounter()->isVisible());
}

TEST_F(CustomerTest, AngryCustomerLeavesSlowlyWithItsVoice) {
    Customer* customer = arrive(5, {"1"}, {2});
    clearSounds();
    customer->playDisappearAngry();
    EXPECT_TRUE(customer->isGone());
    EXPECT_FALSE(customer->isServed());
    EXPECT_FLOAT_EQ(customer->getArmature()->getAnimation()->getSpeedScale(), Customer::kLeavingSpeedScale);
    // Type 5 is odd, so the woman's voice is due by now. Removal is reported between 1.25 s and
    // 1.45 s after the departure starts.
    run(0.55f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"audio/woman_angry.mp3"});
    run(0.7f);
    EXPECT_TRUE(readyToRemove.empty());
    run(0.2f);
    EXPECT_EQ(readyToRemove, std::vector<Customer*>{customer});
}

TEST_F(CustomerTest, GoneCustomerTakesNoMoodRelief) {
    Customer* customer = arrive(2, {"1"}, {2}, 1);
    // Sours the mood to 1 first; at mood 0 a relief that was wrongly applied would leave no trace.
    customer->checkAvailableMovements(true);
    customer->playDisappearAngry();
    EXPECT_FALSE(customer->canapplyBoosterMood());
    customer->applyBoosterMood();
    EXPECT_EQ(customer->getMood(), 1);
}

}  // namespace
}  // namespace moxiban::testing
