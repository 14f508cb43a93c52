#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/level/counter/CounterArea.h"

namespace engine {
class Event;
class EventCustom;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class Customer;
class ShowMoreCustomers;
class WaveManager;
struct CustomerData;

// The counter above the board in a customer level. It owns the customers that came and have not
// left yet, shows them two at a time (a page) and lets the player page by swiping or tapping the
// side indicators. Each move's food goes first to the angrier of the two visible customers; a move
// nobody could use sours every waiting customer's mood instead. The area lets the waves bring the
// next customers, applies the boosters to the visible pair and flies the money of a served
// customer to the money counter.
class CustomerArea : public CounterArea<Customer, CustomerData, WaveManager> {
public:
    static const std::string& SWIPE_CUSTOMERS;
    static const std::string FACES_BUTTON_LAYOUT;
    static const std::string FACES_BUTTON;
    static const std::string ACHIEVEMENT_BIG_MATCH;
    static constexpr int kIndicatorsZ = 1000;
    static constexpr float kSwipeSeconds = 0.4f;
    static constexpr float kSwipeDistance = 20.0f;
    static constexpr float kNoTouch = -1000.0f;

    // Which way a swipe pages.
    enum class Swipe { NONE, PREVIOUS, NEXT };

    static CustomerArea* create();
    ~CustomerArea() override;
    bool init() override;

    // The level's records and products; the records stay the level reader's.
    void setCustomerList(std::vector<CustomerData>& records) { setRecords(records); }

    // A move's food ("gameManagerSetMoves"): the serving rule, the mood timers, the waves and the
    // caption. The area works on its own copy of the counts.
    void moveDone(engine::EventCustom* event);
    void moveDone(const std::map<int, int>& counts);
    // Combo food ("moveComboFunction"): the visible pair, left then right, and the waves.
    void moveDoneCombo(engine::EventCustom* event) override;
    void moveDoneCombo(const std::map<int, int>& counts);
    void onCustomerSpawned(CustomerData* record) override;
    void onShowMoney(Customer* customer);

    void onShowMoreCustomersR(engine::Ref* sender);
    void onShowMoreCustomersL(engine::Ref* sender);
    void touchButtonsMoreFacesR(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void touchButtonsMoreFacesL(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void setSwipeEnabled(bool enabled);
    void setSwipeRightEnabled(bool enabled) { swipeRightEnabled_ = enabled; }
    void setSwipeLeftEnabled(bool enabled) { swipeLeftEnabled_ = enabled; }

    bool canapplyBooster2x() const;
    void applyBooster2x();
    bool canapplyBoosterMood() const;
    void applyBoosterMood();

    // The record at that index, or null.
    CustomerData* getCustomerById(int index) const;

    void update(float dt) override;

    // The swipe rule: quick enough, long enough, and near the horizontal.
    static Swipe swipeDirection(const engine::Vec2& start, const engine::Vec2& end, float seconds);

    const std::vector<Customer*>& getCustomers() const { return owners_; }
    int getPage() const { return page_; }
    int getLastPage() const;
    ShowMoreCustomers* getRightIndicator() const { return rightIndicator_; }
    ShowMoreCustomers* getLeftIndicator() const { return leftIndicator_; }
    engine::ui::Widget* getRightButton() const { return rightButton_; }
    engine::ui::Widget* getLeftButton() const { return leftButton_; }
    engine::Node* getCustomersNode() const { return customersNode_; }

    static engine::Vec2 slotPosition(int slot);

private:
    void assignNewCustomer(CustomerData* record);
    void updateCurrentScreen();
    void checkCustomerCount();
    void updateIndicators();
    // The visible customer in slot 0 or 1, or null.
    Customer* visibleCustomer(int slot) const;
    void updateCustomers(Customer* first, Customer* second, std::map<int, int>& counts);
    void playCaption(int total);
    engine::ui::Widget* addFacesButton(const engine::Vec2& position, bool right);
    // Whether a visible customer that is still waiting answers true.
    template <typename Test>
    bool anyVisibleWaiting(Test test) const;

    bool swipeRightEnabled_ = true;
    bool swipeLeftEnabled_ = true;
    // Children of this area (it holds them).
    engine::Node* customersNode_ = nullptr;
    engine::Node* indicators_ = nullptr;
    ShowMoreCustomers* rightIndicator_ = nullptr;
    ShowMoreCustomers* leftIndicator_ = nullptr;
    engine::ui::Widget* rightButton_ = nullptr;
    engine::ui::Widget* leftButton_ = nullptr;
    int page_ = 0;
    engine::Vec2 touchStart_{kNoTouch, kNoTouch};
    engine::Vec2 touchEnd_{kNoTouch, kNoTouch};
    float touchTime_ = 0.0f;
    // The swipe's listener, held by `listeners_`.
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    gameUtils::CustomListeners listeners_;
};
