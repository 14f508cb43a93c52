/*
 * Plays matched food, boosters, swipes and taps into the customer counter and checks who is fed,
 * how moods change, what is paid and which page shows. A test opens the area with customer
 * records, sends a map of food number to amount through `move` or `combo`, then reads the
 * customers, the game manager and the recorded events. Customers stand two to a page, so indices 0
 * and 1 are the visible pair at the start. Moods run from 0, the best, to 4, the worst. Anything
 * animated needs `run` before it can be checked.
 */
#include "game/level/counter/CustomerArea.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardEventNames.h"
#include "game/content/GameXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/GameManager.h"
#include "game/level/AreaFixture.h"
#include "game/level/counter/Customer.h"
#include "game/level/counter/FaceMoreCustomers.h"
#include "game/level/counter/OrderBalloon.h"
#include "game/level/counter/ShowMoreCustomers.h"
#include "game/level/counter/WaveManager.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/MoneyAnimation.h"

namespace moxiban::testing {
namespace {

using CustomerAreaTest = AreaFixture;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

// Read from the loaded game settings, so the expected payments follow the content and no amounts
// are fixed here.
int tip(int mood) {
    return GameXMLReader::getInstance()->getMoodPayment(mood);
}

// `food` is the amount of food 2 in the move; the needs are what each customer ordered of it, and
// the last two fields how the amount must be split.
struct ServingCase {
    const char* name;
    int leftMood;
    int rightMood;
    int leftNeeds;
    int rightNeeds;
    int food;
    int leftGets;
    int rightGets;
};

// The higher mood number is served first. With equal moods the customer whose order gets completed
// goes first, and failing that the left one. What is left over passes to the other: in the third
// case 3 units give the right customer its 2 and the left one the remaining 1.
TEST_F(CustomerAreaTest, TheAngrierOrTheCompletedCustomerIsServedFirst) {
    const ServingCase cases[] = {
        {"right angrier", 1, 3, 3, 3, 3, 0, 3},
        {"left angrier, even though the right one would complete", 3, 1, 5, 2, 3, 3, 0},
        {"equal moods, the right one completes", 2, 2, 5, 2, 3, 1, 2},
        {"equal moods, neither completes", 0, 0, 5, 5, 3, 3, 0},
        {"equal moods, both would complete", 0, 0, 2, 2, 3, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Deliveries add up on a customer, so each case needs a newly started area.
        restart();
        open({customer({"2"}, {c.leftNeeds}), customer({"2"}, {c.rightNeeds})});
        at(0)->setMood(c.leftMood);
        at(1)->setMood(c.rightMood);
        move({{2, c.food}});
        EXPECT_EQ(delivered(0), std::vector<int>{c.leftGets});
        EXPECT_EQ(delivered(1), std::vector<int>{c.rightGets});
    }
}

// A move counts as used as soon as one unit finds a taker. The first move feeds nobody and brings
// each counter to 1, also that of the customer who isn't visible; the second delivers a single
// unit and leaves the counters where they were.
TEST_F(CustomerAreaTest, AnUnusedMoveSoursEveryWaitingCustomerAUsedOneNobody) {
    open({customer({"1"}, {3}), customer({"2"}, {3}), customer({"3"}, {3})});
    ASSERT_EQ(area->getCustomers().size(), 3u);
    // Nobody needs food 5, and customer 2 is on the next page.
    move({{5, 9}});
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(at(i)->getMoveCounter(), 1) << i;
    EXPECT_EQ(recorded(game()->names.showVOTexts), 0) << "no caption for an unused move";
    move({{1, 1}, {5, 8}});
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(at(i)->getMoveCounter(), 1) << i;
    // The caption goes by the whole move, wasted food included: 1 + 8 makes 9, which earns the
    // "good" caption, while the one delivered unit would earn none.
    EXPECT_EQ(recordedTexts(game()->names.showVOTexts), std::vector<std::string>{"audio/vo_good.mp3"});
}

TEST_F(CustomerAreaTest, CaptionsByTheSizeOfAUsedMove) {
    // The achievement manager is a singleton, so the property may already be there; it is added
    // only when missing.
    if (!AchManager::getInstance()->getProperty(CustomerArea::ACHIEVEMENT_BIG_MATCH))
        AchManager::getInstance()->addProperty(CustomerArea::ACHIEVEMENT_BIG_MATCH, 0, AchProperty::atLeast,
                                               14);
    struct Case {
        int total;
        const char* caption;
        int achievement;
    };
    // The cases sit on the edges of the bands: nothing below 7, "good" from 7 to 9, "yummy" for 10
    // and 11, "wonderful" from 12 on. The achievement keeps the size of the move itself, but only
    // from 14 on, so 12 leaves it at 0 and 20 stores 20.
    const Case cases[] = {{6, nullptr, 0},
                          {7, "audio/vo_good.mp3", 0},
                          {9, "audio/vo_good.mp3", 0},
                          {10, "audio/vo_yummy.mp3", 0},
                          {11, "audio/vo_yummy.mp3", 0},
                          {12, "audio/vo_wonderful.mp3", 0},
                          {14, "audio/vo_wonderful.mp3", 14},
                          {20, "audio/vo_wonderful.mp3", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        restart();
        // The value lives in the shared manager, so it is zeroed here to keep one case's match out
        // of the next.
        AchManager::getInstance()->setPropertyValue(CustomerArea::ACHIEVEMENT_BIG_MATCH, 0, false);
        // An order of 50 is more than the largest move, so all food is used and the customer is
        // never completed; a payment could otherwise add sounds to the list compared below.
        open({customer({"1"}, {50})});
        clearSounds();
        move({{1, c.total}});
        const auto& captions = recordedTexts(game()->names.showVOTexts);
        if (c.caption) {
            EXPECT_EQ(captions, std::vector<std::string>{c.caption});
            EXPECT_EQ(sounds(), std::vector<std::string>{c.caption});
        } else {
            EXPECT_TRUE(captions.empty());
        }
        EXPECT_EQ(AchManager::getInstance()->getPropertyValue(CustomerArea::ACHIEVEMENT_BIG_MATCH),
                  c.achievement);
    }
}

// With a mood change every 3 unused moves, moves 3, 6, 9 and 12 take the mood from 0 to 4. Move 14
// is the last one the customer still waits through; at move 15 the timer runs out again, and with
// no worse mood to go to, the customer leaves.
TEST_F(CustomerAreaTest, TheWorstMoodTimingOutLeavesUnpaid) {
    open({customer({"1"}, {3}, 0, 3)});
    Customer* angry = at(0);
    for (int moveNumber = 1; moveNumber <= 14; ++moveNumber)
        move({{5, 3}});
    EXPECT_EQ(angry->getMood(), 4);
    EXPECT_EQ(game()->getLostCustomers(), 0);
    move({{5, 3}});
    EXPECT_TRUE(angry->isGone());
    EXPECT_EQ(angry->getMood(), 4);
    EXPECT_EQ(game()->getLostCustomers(), 1);
    // A lost customer still uses up an order, so the level can end, but brings no money.
    EXPECT_EQ(game()->actualOrders(), 1);
    EXPECT_EQ(game()->actualMoney(), 0);
    // A customer on its way out takes nothing more.
    move({{1, 3}});
    EXPECT_EQ(delivered(0), std::vector<int>{0});
}

TEST_F(CustomerAreaTest, ALeavingCustomerGoesAtTheNextUpdateAfterItsAnimation) {
    // A mood change on each unused move makes the first customer leave at the fifth: four moves
    // reach mood 4 and one more ends the wait. The second needs nine moves for its first change,
    // so it stays.
    open({customer({"1"}, {3}, 0, 1), customer({"2"}, {3}, 0, 9)});
    Customer* leaving = at(0);
    bool stillListedWhenReady = false;
    // The callback runs while the customer announces that it is ready, and notes whether the area
    // still lists it then. Removal has to wait for a later update, so that the list doesn't change
    // in the middle of the notification.
    engine::NotificationCenter::getInstance()->addObserver(
        area,
        [&](engine::Ref*) { stillListedWhenReady = area->getCustomers().size() == 2 && at(0) == leaving; },
        Customer::READY_TO_BE_REMOVED, leaving);
    for (int moveNumber = 0; moveNumber < 5; ++moveNumber)
        move({{5, 1}});
    ASSERT_TRUE(leaving->isGone());
    // The extra reference keeps the pointer usable after the removal. A count of exactly 1
    // afterwards then shows that the area and its parts have let go of the customer.
    leaving->retain();
    run(1.5f);
    EXPECT_TRUE(stillListedWhenReady);
    ASSERT_EQ(area->getCustomers().size(), 1u);
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(leaving->getReferenceCount(), 1u);
    // The one left takes the left place.
    EXPECT_EQ(at(0)->getPosition(), CustomerArea::slotPosition(0));
    EXPECT_EQ(at(0)->getSlotId(), 0);
    // The callback refers to local variables of this test, so it must not outlive them.
    engine::NotificationCenter::getInstance()->removeAllObservers(area);
    leaving->release();
}

TEST_F(CustomerAreaTest, AServedCustomerPaysByMoodAndFliesItsMoney) {
    open({customer({"1"}, {2}, 0, 3, 2, 40), customer({"2"}, {2}, 0, 3, 2, 40)});
    // Set to 2 and then moved on by the regular mood change, so the second customer pays the tip
    // of mood 3.
    at(1)->setMood(2);
    at(1)->changeMood();
    ASSERT_EQ(at(1)->getMood(), 3);
    // The move is a used one, so the other customer's mood timer doesn't advance and its tip stays
    // that of mood 3.
    move({{1, 2}});
    EXPECT_TRUE(at(0)->isServed());
    EXPECT_EQ(game()->actualMoney(), 40 + tip(0));
    EXPECT_EQ(game()->getHappyCustomers(), 1);
    move({{2, 2}});
    EXPECT_EQ(game()->actualMoney(), 40 + tip(0) + 40 + tip(3));
    EXPECT_EQ(game()->actualOrders(), 2);

    // The flying icons have no accessor, so they are picked out by their z order together with
    // their single child, the money text. The first belongs to the left customer, as it was served
    // first.
    std::vector<engine::Node*> icons;
    for (auto* child : area->getChildren()) {
        if (child->getLocalZOrder() == MoneyAnimation::kIconZ && child->getChildrenCount() == 1)
            icons.push_back(child);
    }
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->getPosition(), engine::Vec2(80.0f, 20.0f));
    EXPECT_EQ(icons[1]->getPosition(), engine::Vec2(460.0f, 20.0f));
    EXPECT_EQ(LayoutParts::getTextAt(icons[0]->getChildren()[0], MoneyAnimation::kTextTag),
              std::string("$").append(std::to_string(40 + tip(0))));
    // The total has to fall by exactly the two icons, so nothing else may join or leave the area's
    // direct children during these 1.8 s.
    const size_t before = area->getChildrenCount();
    run(1.8f);
    EXPECT_EQ(area->getChildrenCount(), before - 2) << "the icons are gone once they arrived";
}

TEST_F(CustomerAreaTest, DoubleCashAndMoodReliefGoToTheVisiblePair) {
    open({customer({"1"}, {3}), customer({"2"}, {3}), customer({"3"}, {3})});
    EXPECT_TRUE(area->canapplyBooster2x());
    clearSounds();
    area->applyBooster2x();
    EXPECT_TRUE(at(0)->hasDoubleCash());
    EXPECT_TRUE(at(1)->hasDoubleCash());
    EXPECT_FALSE(at(2)->hasDoubleCash()) << "on the next page";
    EXPECT_FALSE(area->canapplyBooster2x());
    // Applying doesn't ask `canapplyBooster2x` again: the second call still plays its sound
    // although both visible customers have the bonus. The check is up to the caller.
    area->applyBooster2x();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"audio/booster_cash.mp3", "audio/booster_cash.mp3"}));

    for (size_t i = 0; i < 3; ++i)
        at(i)->setMood(3);
    clearSounds();
    EXPECT_TRUE(area->canapplyBoosterMood());
    // Relief sets the mood straight back to 0 and doesn't just go one step down. The sound plays
    // once for the pair, not once per customer.
    area->applyBoosterMood();
    EXPECT_EQ(at(0)->getMood(), 0);
    EXPECT_EQ(at(1)->getMood(), 0);
    EXPECT_EQ(at(2)->getMood(), 3);
    EXPECT_EQ(sounds(), std::vector<std::string>{"audio/booster_mood.mp3"});
}

// Unlike a move, a combo ignores moods: the right customer is at mood 3, yet the left one takes
// its 3 first and the right one gets the last unit. The 20 units would be enough for a caption and
// for the achievement in a move, but a combo gives neither. It still counts as one step for the
// waves.
TEST_F(CustomerAreaTest, ComboFoodGoesLeftThenRightAndCountsForTheWaves) {
    if (!AchManager::getInstance()->getProperty(CustomerArea::ACHIEVEMENT_BIG_MATCH))
        AchManager::getInstance()->addProperty(CustomerArea::ACHIEVEMENT_BIG_MATCH, 0, AchProperty::atLeast,
                                               14);
    AchManager::getInstance()->setPropertyValue(CustomerArea::ACHIEVEMENT_BIG_MATCH, 0, false);
    open({customer({"2"}, {3}), customer({"2"}, {3})});
    at(1)->setMood(3);
    // Another listener of the same event, registered after the area, sees the whole payload.
    std::map<int, int> seenByTheBar;
    // The payload is a pointer to a map shared by all listeners, so the area must not subtract
    // what it serves from it. The lambda copies the map to compare it afterwards.
    director()->getEventDispatcher()->addCustomEventListener(
        board::eventNames().moveComboFunction,
        [&](engine::EventCustom* e) { seenByTheBar = *static_cast<std::map<int, int>*>(e->getUserData()); });
    const int countBefore = area->getWaveManager()->getCount();
    combo({{2, 4}, {7, 16}});
    EXPECT_EQ(delivered(0), std::vector<int>{3});
    EXPECT_EQ(delivered(1), std::vector<int>{1});
    EXPECT_EQ(seenByTheBar, (std::map<int, int>{{2, 4}, {7, 16}}));
    EXPECT_EQ(recorded(game()->names.showVOTexts), 0);
    EXPECT_EQ(AchManager::getInstance()->getPropertyValue(CustomerArea::ACHIEVEMENT_BIG_MATCH), 0);
    EXPECT_EQ(area->getWaveManager()->getCount(), countBefore + 1);
    EXPECT_EQ(at(0)->getMoveCounter(), 0) << "combos run no mood timers";
}

TEST_F(CustomerAreaTest, ComboFoodArrivingWhileTheAreaIsPausedIsServed) {
    open({customer({"2"}, {3})});
    // Collects the area and all its descendants breadth first, pausing each on the way. The loop
    // goes by index because the list grows while it is walked, which would invalidate iterators.
    std::vector<engine::Node*> subtree{area};
    for (size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->pause();
        for (auto* child : subtree[i]->getChildren())
            subtree.push_back(child);
    }
    combo({{2, 3}});
    EXPECT_TRUE(at(0)->isServed());
    EXPECT_EQ(game()->actualOrders(), 1);
}

// The second customer is due after 6 moves, but only one is made. It enters because the served
// first customer no longer counts as waiting, although that one is still in the list, hence the
// size of 2 after 21 frames.
TEST_F(CustomerAreaTest, NobodyWaitingLetsTheNextCustomerInEarly) {
    open({customer({"1"}, {1}), customer({"2"}, {1}, 6)});
    move({{1, 1}});
    ASSERT_TRUE(at(0)->isServed());
    run(0.35f);
    ASSERT_EQ(area->getCustomers().size(), 2u);
    EXPECT_TRUE(area->areWavesPaused()) << "the wave ended with its last customer";
}

TEST_F(CustomerAreaTest, IndicatorsShowTheCustomersOnOtherPages) {
    std::vector<CustomerData> five;
    // Types 0 to 4 equal the indices, so a head name tells which customer is meant: `head_3` is
    // type 2, the first customer of the second page.
    for (int type : {0, 1, 2, 3, 4})
        five.push_back(customer({"1"}, {3}, 0, 3, type));
    open(five);
    ASSERT_EQ(area->getCustomers().size(), 5u);
    ShowMoreCustomers* right = area->getRightIndicator();
    ShowMoreCustomers* left = area->getLeftIndicator();
    EXPECT_TRUE(right->isVisible());
    EXPECT_FALSE(left->isVisible());
    EXPECT_EQ(right->getFace(0)->getShownHead(), "head_3");
    EXPECT_EQ(right->getFace(0)->getShownBadge(), "moreCust_R_2");
    // Three customers are off to the right, more than the two faces can show, so the second face
    // turns into the mark for more. The mark has badge 1, while a customer at mood 0 has badge 2.
    EXPECT_EQ(right->getFace(1)->getShownHead(), "2points");
    EXPECT_EQ(right->getFace(1)->getShownBadge(), "moreCust_R_1");
    EXPECT_TRUE(right->getFace(1)->isVisible());

    // Called directly, without a button as sender, which the handler accepts. Two calls go from
    // page 0 to page 2, which holds only customer 4.
    area->onShowMoreCustomersR(nullptr);
    area->onShowMoreCustomersR(nullptr);
    EXPECT_EQ(area->getPage(), 2);
    EXPECT_FALSE(right->isVisible());
    EXPECT_TRUE(left->isVisible());
    // The page just before comes first: customers 2 and 3, then the mark for more.
    EXPECT_EQ(left->getFace(0)->getShownHead(), "head_3");
    EXPECT_EQ(left->getFace(1)->getShownHead(), "2points");
    EXPECT_EQ(left->getFace(0)->getShownBadge(), "moreCust_L_2");
    EXPECT_EQ(recorded(CustomerArea::SWIPE_CUSTOMERS), 2);
    // At the last page another "next" changes nothing but is still announced.
    area->onShowMoreCustomersR(nullptr);
    EXPECT_EQ(area->getPage(), 2);
    EXPECT_EQ(recorded(CustomerArea::SWIPE_CUSTOMERS), 3);
    EXPECT_TRUE(at(4)->isVisible());
    EXPECT_FALSE(at(0)->isVisible());
    // Places go by position within the page, so the lone fifth customer stands in the left place.
    EXPECT_EQ(at(4)->getPosition(), CustomerArea::slotPosition(0));
}

// Only one customer is beyond the visible pair, so the second face stays hidden. The type picks
// the head: 9 gives `head_10`.
TEST_F(CustomerAreaTest, ThreeCustomersShowOneFaceOnTheRight) {
    open({customer({"1"}, {3}, 0, 3, 7), customer({"1"}, {3}), customer({"1"}, {3}, 0, 3, 9)});
    ShowMoreCustomers* right = area->getRightIndicator();
    EXPECT_TRUE(right->getFace(0)->isVisible());
    EXPECT_EQ(right->getFace(0)->getShownHead(), "head_10");
    EXPECT_FALSE(right->getFace(1)->isVisible());
}

// The third customer is alone on page 1. Once it is served and gone, that page would be empty, so
// the area steps back to page 0, where no further customers are left for the right indicator to
// show.
TEST_F(CustomerAreaTest, RemovingTheLastCustomerOfTheLastPageGoesBackAPage) {
    open({customer({"1"}, {3}), customer({"2"}, {3}), customer({"3"}, {1})});
    area->onShowMoreCustomersR(nullptr);
    ASSERT_EQ(area->getPage(), 1);
    move({{3, 1}});
    ASSERT_TRUE(at(2)->isServed());
    run(2.5f);
    EXPECT_EQ(area->getCustomers().size(), 2u);
    EXPECT_EQ(area->getPage(), 0);
    EXPECT_TRUE(at(0)->isVisible());
    EXPECT_FALSE(area->getRightIndicator()->isVisible());
}

TEST_F(CustomerAreaTest, SwipeRule) {
    using Swipe = CustomerArea::Swipe;
    struct Case {
        engine::Vec2 delta;
        float seconds;
        Swipe expected;
    };
    // A finger moving right means the previous page, moving left the next. Rightward swipes may be
    // steeper: 150 up or down on 100 across still passes and 200 doesn't, while leftward 50 passes
    // and 70 doesn't. The distance must be more than 20, and 0.4 s is too long.
    const Case cases[] = {
        {{100, 0}, 0.2f, Swipe::PREVIOUS},    {{100, 150}, 0.2f, Swipe::PREVIOUS},
        {{100, -150}, 0.2f, Swipe::PREVIOUS}, {{100, 200}, 0.2f, Swipe::NONE},
        {{-100, 0}, 0.2f, Swipe::NEXT},       {{-100, 50}, 0.2f, Swipe::NEXT},
        {{-100, -50}, 0.2f, Swipe::NEXT},     {{-100, 70}, 0.2f, Swipe::NONE},
        {{0, 100}, 0.2f, Swipe::NONE},        {{-100, 0}, 0.4f, Swipe::NONE},
        {{-20, 0}, 0.1f, Swipe::NONE},        {{-21, 0}, 0.1f, Swipe::NEXT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.delta.x << "," << c.delta.y << " in " << c.seconds);
        const engine::Vec2 start(300.0f, 200.0f);
        EXPECT_EQ(CustomerArea::swipeDirection(start, start + c.delta, c.seconds), c.expected);
    }
}

TEST_F(CustomerAreaTest, SwipingOnTheCounterPages) {
    open({customer({"1"}, {3}), customer({"2"}, {3}), customer({"3"}, {3})});
    // Touches enter in screen coordinates, so the design points are converted first. The frames
    // between touch and release make the duration: 5 frames are about 0.08 s, 30 frames 0.5 s.
    auto swipe = [this](engine::Vec2 from, engine::Vec2 to, int frames) {
        const engine::Vec2 a = view()->convertToScreen(from);
        const engine::Vec2 b = view()->convertToScreen(to);
        view()->handleTouchBegin(1, a.x, a.y);
        step(frames, kDt);
        view()->handleTouchEnd(1, b.x, b.y);
    };
    swipe({400, 200}, {250, 210}, 5);
    EXPECT_EQ(area->getPage(), 1);
    // Page 1 is the last, so the page number alone couldn't show that the swipe was refused. The
    // event count can, because an accepted swipe is announced even when the page stays.
    swipe({400, 200}, {250, 210}, 30);
    EXPECT_EQ(recorded(CustomerArea::SWIPE_CUSTOMERS), 1) << "too slow";
    swipe({400, 50}, {550, 50}, 5);
    EXPECT_EQ(area->getPage(), 1) << "started below the swipe zone";
    // "Left" is the side the pages go to, not the way the finger moves: this switch blocks the
    // rightward swipe back to the previous page.
    area->setSwipeLeftEnabled(false);
    swipe({250, 200}, {400, 200}, 5);
    EXPECT_EQ(area->getPage(), 1);
    area->setSwipeLeftEnabled(true);
    area->setSwipeEnabled(false);
    swipe({250, 200}, {400, 200}, 5);
    EXPECT_EQ(area->getPage(), 1);
    area->setSwipeEnabled(true);
    swipe({250, 200}, {400, 200}, 5);
    EXPECT_EQ(area->getPage(), 0);
    // Only the first and the last swipe were accepted; the slow one, the low one and the two
    // disabled ones announced nothing.
    EXPECT_EQ(recorded(CustomerArea::SWIPE_CUSTOMERS), 2);
}

TEST_F(CustomerAreaTest, TappingASideIndicatorPages) {
    open({customer({"1"}, {3}), customer({"2"}, {3}), customer({"3"}, {3})});
    auto tap = [this](engine::ui::Widget* button) {
        // Converts the button's anchor point to world and then to screen coordinates, so the tap
        // lands on the button wherever the layout puts it.
        const engine::Vec2 at = view()->convertToScreen(button->convertToWorldSpaceAR(engine::Vec2::ZERO));
        view()->handleTouchBegin(2, at.x, at.y);
        view()->handleTouchEnd(2, at.x, at.y);
    };
    ASSERT_NE(area->getRightButton(), nullptr);
    // The button is fully transparent and serves only as the touch area of the indicator; it must
    // take taps all the same.
    EXPECT_EQ(area->getRightButton()->getOpacity(), 0);
    tap(area->getLeftButton());
    EXPECT_EQ(area->getPage(), 0) << "the left indicator is hidden on the first page";
    tap(area->getRightButton());
    EXPECT_EQ(area->getPage(), 1);
    tap(area->getLeftButton());
    EXPECT_EQ(area->getPage(), 0);
}

TEST_F(CustomerAreaTest, FaceNames) {
    struct Case {
        int type;
        const char* head;
    };
    // The head number is usually the type plus one, but types 6 and 7 reuse heads 1 and 2, and
    // from 14 on the numbers start again at 1. Type -1 stands for the mark for more.
    const Case heads[] = {{0, "head_1"},   {5, "head_6"},  {6, "head_1"},  {7, "head_2"},  {8, "head_9"},
                          {13, "head_14"}, {14, "head_1"}, {15, "head_2"}, {-1, "2points"}};
    for (const auto& c : heads)
        EXPECT_EQ(FaceMoreCustomers::headName(c.type), c.head) << c.type;
    // The badge number is the first argument plus 2, so 0 to 4 give 2 to 6; 5 is the exception and
    // gives badge 1, the one shown with the mark for more. The letter is the side of the
    // indicator.
    EXPECT_EQ(FaceMoreCustomers::badgeName(0, "R"), "moreCust_R_2");
    EXPECT_EQ(FaceMoreCustomers::badgeName(4, "L"), "moreCust_L_6");
    EXPECT_EQ(FaceMoreCustomers::badgeName(5, "L"), "moreCust_L_1");
}

}  // namespace
}  // namespace moxiban::testing
