/*
 * Shows the waiting customers in pages of two and feeds them the food of each move. owners_ is the
 * queue, page_ picks the pair on screen, and the owner at index i stands in slot i % 2. A food
 * event first goes to the visible pair; if neither can use it, the whole queue loses patience
 * instead. Arrivals, page turns and departures change the queue or the page and then redraw.
 * Customers who finished leaving are dropped in update, where the page is clamped so that its
 * indexes stay valid.
 */
#include "game/level/counter/CustomerArea.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "game/content/LevelXMLReader.h"
#include "game/content/ResourcePaths.h"
#include "game/data/AchManager.h"
#include "game/data/GameManager.h"
#include "game/level/counter/CounterEvents.h"
#include "game/level/counter/Customer.h"
#include "game/level/counter/CustomerFactory.h"
#include "game/level/counter/OrderBalloon.h"
#include "game/level/counter/ShowMoreCustomers.h"
#include "game/level/counter/WaveManager.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/MoneyAnimation.h"
#include "game/utils/SoundUtils.h"

const std::string& CustomerArea::SWIPE_CUSTOMERS = counterEventNames().swipeCustomersFunction;
const std::string CustomerArea::FACES_BUTTON_LAYOUT = "publish/facesCollisionBtn_1.json";
const std::string CustomerArea::FACES_BUTTON = "facesBtn";
const std::string CustomerArea::ACHIEVEMENT_BIG_MATCH = "maketilematch_14";

namespace {

const engine::Vec2 kMoneyStart[2] = {{80.0f, 20.0f}, {460.0f, 20.0f}};
// In this node's coordinates: x from 0 up to 700, y from 80 up to 400.
const engine::Rect kSwipeZone(0.0f, 80.0f, 700.0f, 320.0f);
constexpr int kBigMatch = 14;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

CustomerArea* CustomerArea::create() {
    return engine::createAndInit<CustomerArea>();
}

CustomerArea::~CustomerArea() = default;

engine::Vec2 CustomerArea::slotPosition(int slot) {
    return slot == 1 ? engine::Vec2(515.0f, 50.0f) : engine::Vec2(130.0f, 50.0f);
}

bool CustomerArea::init() {
    if (!engine::Node::init()) return false;
    customersNode_ = engine::Node::create();
    addChild(customersNode_, 0);
    indicators_ = engine::Node::create();
    addChild(indicators_, kIndicatorsZ);
    rightIndicator_ = ShowMoreCustomers::createLayer("R");
    rightIndicator_->setPosition(540.0f, 120.0f);
    indicators_->addChild(rightIndicator_);
    leftIndicator_ = ShowMoreCustomers::createLayer("L");
    leftIndicator_->setPosition(0.0f, 120.0f);
    indicators_->addChild(leftIndicator_);
    rightButton_ = addFacesButton(engine::Vec2(540.0f, 60.0f), true);
    leftButton_ = addFacesButton(engine::Vec2(0.0f, 60.0f), false);

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listeners_.add(touchListener_, -1);
    checkCustomerCount();
    return initCounter();
}

// The button is a transparent touch area. If the layout lacks the named widget the result is null,
// and that side turns by swipe only.
engine::ui::Widget* CustomerArea::addFacesButton(const engine::Vec2& position, bool right) {
    engine::Node* root = LayoutParts::load(FACES_BUTTON_LAYOUT);
    root->setPosition(position);
    indicators_->addChild(root);
    auto* button = dynamic_cast<engine::ui::Widget*>(LayoutParts::find(root, FACES_BUTTON));
    if (!button) return nullptr;
    button->setOpacity(0);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        [this, right](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            if (right) {
                touchButtonsMoreFacesR(sender, type);
            } else {
                touchButtonsMoreFacesL(sender, type);
            }
        });
    return button;
}

CustomerData* CustomerArea::getCustomerById(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= records_.size()) return nullptr;
    return records_[static_cast<size_t>(index)];
}

// Rounds up to whole pages: 3 customers give (3 + 1) / 2 - 1 = 1, 2 give 0, and an empty queue
// gives -1, which max lifts to 0.
int CustomerArea::getLastPage() const {
    const int n = static_cast<int>(owners_.size());
    return std::max((n + 1) / 2 - 1, 0);
}

// On page 1 the slots are owners 2 and 3; with three customers the second is null, so callers must
// check.
Customer* CustomerArea::visibleCustomer(int slot) const {
    const size_t index = static_cast<size_t>(2 * page_ + slot);
    return index < owners_.size() ? owners_[index] : nullptr;
}

void CustomerArea::moveDone(engine::EventCustom* event) {
    if (const auto* counts = countsOf(event)) moveDone(*counts);
}

// Both customers are tested against the full counts before either takes food, so neither test
// depends on the other's share. Serving works on a copy, which leaves the event's map intact.
void CustomerArea::moveDone(const std::map<int, int>& counts) {
    std::map<int, int> food = counts;
    const int total =
        std::accumulate(food.begin(), food.end(), 0,
                        [](int sum, const std::pair<const int, int>& entry) { return sum + entry.second; });
    Customer* first = visibleCustomer(0);
    Customer* second = visibleCustomer(1);
    const int firstTest = first ? first->testMovement(food) : OrderBalloon::USELESS;
    const int secondTest = second ? second->testMovement(food) : OrderBalloon::USELESS;
    const int firstMood = first ? first->getMood() : 0;
    const int secondMood = second ? second->getMood() : 0;
    // If either can use the food, the move advances nobody's move counter, on this page or
    // another.
    const bool taken = firstTest != OrderBalloon::USELESS || secondTest != OrderBalloon::USELESS;
    if (taken) {
        // The angrier customer first; on equal moods the one this move completes.
        const bool secondFirst =
            secondMood > firstMood || (secondMood == firstMood && secondTest == OrderBalloon::COMPLETES &&
                                       firstTest != OrderBalloon::COMPLETES);
        // Moods 1 and 3 put the second customer first; with both at 2, it goes first only if the
        // food completes its order alone.
        if (secondFirst) {
            updateCustomers(second, first, food);
        } else {
            updateCustomers(first, second, food);
        }
    } else {
        // Customers on other pages lose patience as well. Walking a copy keeps the loop valid if
        // owners_ changes meanwhile.
        const std::vector<Customer*> waiting = owners_;
        for (Customer* customer : waiting) {
            // isGone is tested first, so a customer already leaving neither counts the move nor
            // reports a second lost order.
            if (customer->isGone() || !customer->checkAvailableMovements(true)) continue;
            customer->playDisappearAngry();
            managers::GameManager::getInstance()->orderDone(0, customer->getMood());
        }
        updateIndicators();
    }
    // Asked after serving and departures, so customers who have just gone no longer count as
    // waiting.
    checkCreateCustomer(nobodyWaiting());
    if (taken) playCaption(total);
}

// The argument order is the priority: the second customer gets the counts as the first left them.
// Empty slots and leaving customers are skipped.
void CustomerArea::updateCustomers(Customer* first, Customer* second, std::map<int, int>& counts) {
    for (Customer* customer : {first, second}) {
        if (customer && !customer->isGone()) customer->moveDone(counts);
    }
}

// Totals of 7 to 9, 10 to 11 and 12 upwards have captions; below 7 there is no event, sound or
// achievement check.
void CustomerArea::playCaption(int total) {
    res::Path caption;
    if (total >= 12) {
        caption = res::VO_WONDERFUL;
    } else if (total >= 10) {
        caption = res::VO_YUMMY;
    } else if (total >= 7) {
        caption = res::VO_GOOD;
    } else {
        return;
    }
    std::string path = ResourcePaths[caption];
    // The event carries a pointer to this local string, so a listener that needs the path later
    // must copy it.
    dispatcher()->dispatchCustomEvent(managers::GameManager::getInstance()->names.showVOTexts, &path);
    gameUtils::SoundUtils::playEffect(path);
    if (total >= kBigMatch) {
        AchManager::getInstance()->setPropertyValue(ACHIEVEMENT_BIG_MATCH, total, false);
        AchManager::getInstance()->checkAchievements();
    }
}

void CustomerArea::moveDoneCombo(engine::EventCustom* event) {
    if (const auto* counts = countsOf(event)) moveDoneCombo(*counts);
}

// Combo food goes to the left customer first whatever the moods, costs nobody patience when
// useless and brings no caption.
void CustomerArea::moveDoneCombo(const std::map<int, int>& counts) {
    std::map<int, int> food = counts;
    updateCustomers(visibleCustomer(0), visibleCustomer(1), food);
    checkCreateCustomer(nobodyWaiting());
}

void CustomerArea::onCustomerSpawned(CustomerData* record) {
    assignNewCustomer(record);
    updateCurrentScreen();
    checkCustomerCount();
}

void CustomerArea::assignNewCustomer(CustomerData* record) {
    Customer* customer = CustomerFactory::getInstance()->createCustomer(
        this, *record, [this](Customer* c) { onShowMoney(c); }, [this](Customer* c) { onReadyToRemove(c); });
    owners_.push_back(customer);
    customersNode_->addChild(customer, 0);
    // The third customer has index 2 and so slot 0. This must precede drawOrder, which builds the
    // balloon and gauge for the slot.
    customer->setSlotId(static_cast<int>((owners_.size() - 1) % 2));
    customer->drawOrder(products_, customersNode_);
}

// Starts the leaving animation, then sends the money flying from the customer's side and reports
// the order with its mood.
void CustomerArea::onShowMoney(Customer* customer) {
    if (!customer->isServed()) return;
    customer->playOrderReceivedAnimation();
    const int money = customer->moneyEarned();
    moneyAnimation_->flyMoney(this, kMoneyStart[customer->getSlotId() == 1 ? 1 : 0], money,
                              getActionManager());
    managers::GameManager::getInstance()->orderDone(money, customer->getMood());
}

// Hides everyone first, balloons included, then shows the page's pair. updateView renews the slot:
// when the left customer goes, the one at index 1 moves to 0 and changes sides.
void CustomerArea::updateCurrentScreen() {
    for (Customer* customer : owners_)
        customer->setVisible(false);
    for (int slot = 0; slot < 2; ++slot) {
        if (Customer* customer = visibleCustomer(slot)) {
            customer->setPosition(slotPosition(slot));
            customer->setVisible(true);
            customer->updateView(slot);
        }
    }
    updateIndicators();
}

void CustomerArea::checkCustomerCount() {
    rightIndicator_->setVisible(page_ != getLastPage());
    leftIndicator_->setVisible(page_ > 0);
}

// With five customers on page 1, the right side gets index 4 and the left side 0 and 1. With two
// on page 0 the condition holds, but the loop starts at 2 and adds nobody.
void CustomerArea::updateIndicators() {
    const int n = static_cast<int>(owners_.size());
    std::vector<Customer*> right;
    if (n > 0 && page_ + 1 <= n / 2) {
        for (int i = 2 * (page_ + 1); i < n; ++i)
            right.push_back(owners_[static_cast<size_t>(i)]);
    }
    std::vector<Customer*> left;
    if (page_ > 0) {
        // The page just before first, then the ones further back.
        left.push_back(owners_[static_cast<size_t>(2 * page_ - 2)]);
        left.push_back(owners_[static_cast<size_t>(2 * page_ - 1)]);
        // On page 2 this adds 1 and 0 after 2 and 3; on page 1 it starts at -1 and adds nobody.
        for (int i = 2 * page_ - 3; i >= 0; --i)
            left.push_back(owners_[static_cast<size_t>(i)]);
    }
    rightIndicator_->updateCustomers(right);
    leftIndicator_->updateCustomers(left);
}

// Serves both button and swipe. On the last page nothing turns, but the screen is redrawn and the
// event still goes out.
void CustomerArea::onShowMoreCustomersR(engine::Ref* /*sender*/) {
    if (!swipeRightEnabled_) return;
    if (page_ < getLastPage()) ++page_;
    updateCurrentScreen();
    checkCustomerCount();
    dispatcher()->dispatchCustomEvent(SWIPE_CUSTOMERS);
}

void CustomerArea::onShowMoreCustomersL(engine::Ref* /*sender*/) {
    if (!swipeLeftEnabled_) return;
    if (page_ > 0) --page_;
    updateCurrentScreen();
    checkCustomerCount();
    dispatcher()->dispatchCustomEvent(SWIPE_CUSTOMERS);
}

// The visibility test is needed because the button is a sibling of the indicator and is not hidden
// along with it.
void CustomerArea::touchButtonsMoreFacesR(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN && rightIndicator_->isVisible())
        onShowMoreCustomersR(sender);
}

void CustomerArea::touchButtonsMoreFacesL(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN && leftIndicator_->isVisible())
        onShowMoreCustomersL(sender);
}

// A fast, long enough move of (-200, 20) lies at about 174 degrees and gives NEXT; (-100, 100)
// lies at 135 and gives NONE. atan2 stays within -180 to 180, so the 360 limits cut nothing off.
CustomerArea::Swipe CustomerArea::swipeDirection(const engine::Vec2& start, const engine::Vec2& end,
                                                 float seconds) {
    const engine::Vec2 d = end - start;
    if (seconds >= kSwipeSeconds || std::hypot(d.x, d.y) <= kSwipeDistance) return Swipe::NONE;
    const float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    // To the right within 60 degrees of the horizontal goes back; to the left within 30 goes on.
    if ((angle >= 0.0f && angle < 60.0f) || (angle > -60.0f && angle < 0.0f)) return Swipe::PREVIOUS;
    if ((angle > 150.0f && angle <= 360.0f) || (angle > -360.0f && angle < -150.0f)) return Swipe::NEXT;
    return Swipe::NONE;
}

// kNoTouch in both coordinates marks a touch that began outside the zone, which onTouchEnded then
// ignores. Inside it, the swipe's clock restarts.
bool CustomerArea::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    touchStart_ = engine::Vec2(kNoTouch, kNoTouch);
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (point.x >= kSwipeZone.origin.x && point.x < kSwipeZone.origin.x + kSwipeZone.size.width &&
        point.y >= kSwipeZone.origin.y && point.y < kSwipeZone.origin.y + kSwipeZone.size.height) {
        touchTime_ = 0.0f;
        touchStart_ = point;
    }
    return true;
}

void CustomerArea::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void CustomerArea::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (touchStart_.x == kNoTouch && touchStart_.y == kNoTouch) return;
    touchEnd_ = convertToNodeSpace(touch->getLocation());
    // Dragging to the right pulls in the earlier page, hence the L handler for PREVIOUS.
    switch (swipeDirection(touchStart_, touchEnd_, touchTime_)) {
        case Swipe::PREVIOUS:
            onShowMoreCustomersL(this);
            break;
        case Swipe::NEXT:
            onShowMoreCustomersR(this);
            break;
        case Swipe::NONE:
            break;
    }
    touchStart_ = engine::Vec2(kNoTouch, kNoTouch);
    touchTime_ = 0.0f;
}

// Stops swipes only: the faces buttons do not use this listener and still turn pages.
void CustomerArea::setSwipeEnabled(bool enabled) {
    touchListener_->setEnabled(enabled);
}

// Stops at the first visible customer, not yet leaving, that passes the test. The apply methods
// use it as a loop: their test returns false, so both slots are visited.
template <typename Test>
bool CustomerArea::anyVisibleWaiting(Test test) const {
    for (int slot = 0; slot < 2; ++slot) {
        Customer* customer = visibleCustomer(slot);
        if (customer && !customer->isGone() && test(customer)) return true;
    }
    return false;
}

bool CustomerArea::canapplyBooster2x() const {
    return anyVisibleWaiting([](Customer* customer) { return customer->canapplyBooster2x(); });
}

void CustomerArea::applyBooster2x() {
    anyVisibleWaiting([](Customer* customer) {
        customer->applyBooster2x();
        return false;
    });
    gameUtils::SoundUtils::playEffect(ResourcePaths[res::BOOSTER_CASH]);
}

bool CustomerArea::canapplyBoosterMood() const {
    return anyVisibleWaiting([](Customer* customer) { return customer->canapplyBoosterMood(); });
}

void CustomerArea::applyBoosterMood() {
    anyVisibleWaiting([](Customer* customer) {
        customer->applyBoosterMood();
        return false;
    });
    gameUtils::SoundUtils::playEffect(ResourcePaths[res::BOOSTER_MOOD]);
}

// Departures come first: if the third of three customers leaves while page 1 shows, the last page
// becomes 0 and the clamp avoids an empty screen.
void CustomerArea::update(float dt) {
    if (dropLeaving()) {
        page_ = std::min(page_, getLastPage());
        updateCurrentScreen();
        checkCustomerCount();
    }
    tickWavesAndOwners(dt);
    // Runs on without a touch too; onTouchBegan zeroes it when a swipe may start.
    touchTime_ += dt;
}
