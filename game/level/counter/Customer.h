#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Armature;
}

class MoodCounter;
class OrderBalloon;

// A customer's mood: 0 happy, 1 less happy, 2 serious, 3 angry, 4 very angry, 5 gone.
using CustomerMood = int;

// One customer at the counter: an animated character with its order balloon and mood gauge. Its
// mood sours each time its number of counted moves passes without the order finished; from the
// worst mood it leaves angry and pays nothing. Served, it pays its order payment plus the tip of
// its mood, doubled under double cash.
class Customer : public engine::Layer {
public:
    static const std::string& MOOD_CHANGED;
    static const std::string& SHOW_MONEY;
    static const std::string& READY_TO_BE_REMOVED;
    static const std::string APPEAR;
    static const std::string VANISH;
    static const std::string VANISH_ANGRY;
    static const std::string ORDER_RECEIVED;
    static const std::string BOOSTERS_ARMATURE;
    static const std::string DOUBLE_TIP;
    static const std::string HEALTH_VFX;
    static constexpr float kSpeedScale = 0.5f;
    static constexpr float kLeavingSpeedScale = 0.3f;
    static constexpr int kZOrder = 2000;
    static constexpr int kMoodBlend = 75;
    static constexpr CustomerMood kVeryAngry = 4;
    static constexpr CustomerMood kGone = 5;

    Customer();
    ~Customer() override;
    bool init() override;

    // The character: plays its arrival and says hello.
    void setCustomerType(int type, engine::Armature* armature);
    // Creates the balloon in `parent` and the gauge.
    void drawOrder(const std::vector<std::string>& availableProducts, engine::Node* parent);

    int testMovement(const std::map<int, int>& counts) const;
    void moveDone(std::map<int, int>& counts);
    // One counted move without the order finished; true when the customer must leave now.
    bool checkAvailableMovements(bool countIt);
    void changeMood();
    void playDisappearAngry();
    void playOrderReceivedAnimation();
    void onCustomerServed(engine::Ref* sender);
    // Order payment plus the mood's tip, doubled under double cash.
    int moneyEarned() const;

    void applyBooster2x();
    bool canapplyBooster2x() const { return !doubleCash_; }
    void applyBoosterMood();
    bool canapplyBoosterMood() const { return !gone_; }

    void updateView(int slot);
    void setVisible(bool visible) override;
    void update(float dt) override;

    CustomerMood getMood() const { return mood_; }
    void setMood(CustomerMood mood) { mood_ = mood; }
    static CustomerMood getNextMood(CustomerMood mood);
    int getType() const { return type_; }
    bool isServed() const { return served_; }
    bool isGone() const { return gone_; }
    int getSlotId() const { return slotId_; }
    void setSlotId(int slot) { slotId_ = slot; }
    void setCustomerMoves(int moves) { movesToChange_ = moves; }
    // Counted moves between two mood steps.
    int getCustomerMoves() const { return movesToChange_; }
    void setCustomerPayment(int payment) { orderPayment_ = payment; }
    void setCustomerOrderItemIds(const std::vector<std::string>& ids) { productIds_ = ids; }
    void setCustomerOrderItemQuantities(const std::vector<int>& quantities) { quantities_ = quantities; }
    void setCustomerCurrentOrderItemQuantities(const std::vector<int>& delivered) { delivered_ = delivered; }

    const std::vector<std::string>& getOrderItemIds() const { return productIds_; }
    int getMoveCounter() const { return moveCounter_; }
    int getMoodPayment() const { return moodPayment_; }
    bool hasDoubleCash() const { return doubleCash_; }
    engine::Armature* getArmature() const { return character_; }
    OrderBalloon* getBalloon() const { return balloon_.get(); }
    MoodCounter* getMoodCounter() const { return counter_; }
    engine::Armature* getDoubleCashEffect() const { return doubleCashEffect_.get(); }
    const std::string& getMoodAnimation(CustomerMood mood) const;

private:
    void onAnimationComplete(engine::Armature* armature, engine::MovementEventType type,
                             const std::string& movement);
    void onBoosterMoodRemove();
    void placeDoubleCashEffect();
    // The voice of a mood (0 and 5: the arrival), after `delay` seconds or at once.
    void playMoodSound(CustomerMood mood, float delay);
    bool isWoman() const { return type_ % 2 != 0; }
    float voiceDelay() const { return isWoman() ? 0.5f : 0.2f; }
    static void dropEffect(engine::RefPtr<engine::Armature>& effect);

    std::array<std::string, 5> moodAnimations_;
    // Its armature, a child of this node.
    engine::Armature* character_ = nullptr;
    engine::RefPtr<OrderBalloon> balloon_;
    // Its mood gauge, a child of this node.
    MoodCounter* counter_ = nullptr;
    CustomerMood mood_ = 0;
    int type_ = -1;
    bool served_ = false;
    bool gone_ = false;
    int slotId_ = 0;
    std::vector<std::string> productIds_;
    std::vector<int> quantities_;
    std::vector<int> delivered_;
    // Where its balloon goes (the area's node).
    engine::Node* balloonParent_ = nullptr;
    int movesToChange_ = 0;
    int moveCounter_ = 0;
    int orderPayment_ = 0;
    int moodPayment_ = 0;
    bool doubleCash_ = false;
    engine::RefPtr<engine::Armature> doubleCashEffect_;
    engine::RefPtr<engine::Armature> moodReliefEffect_;
    engine::RefPtr<engine::Armature> oldMoodCopy_;
};
