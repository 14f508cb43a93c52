#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Armature;
}

class OrderBalloon;

// A glass's fill level: 0..6, 6 full.
using GlassFill = int;

// A milkshake glass: an order like a customer's but no mood. It fills in seven stages as the
// order is delivered and pays its order payment (doubled under double cash) when full.
class Glass : public engine::Layer {
public:
    static const std::string& SHOW_MONEY;
    static const std::string& READY_TO_BE_REMOVED;
    static const std::string ENTER;
    static const std::string STOP_RIGHT;
    static const std::string START;
    static const std::string FILL_VANISH;
    static const std::string ARMATURE;
    static constexpr float kSpeedScale = 0.5f;
    static constexpr int kZOrder = 2000;
    static constexpr GlassFill kFull = 6;
    static constexpr int kSlot = 2;

    Glass();
    ~Glass() override;
    bool init() override;

    // The glass slides in from the right.
    void setGlassType(int type, engine::Armature* armature);
    void drawOrder(const std::vector<std::string>& availableProducts, engine::Node* parent);

    // Takes from the map what the order needs and fills up to the delivered share.
    void moveDone(std::map<int, int>& counts);
    int testMovement(const std::map<int, int>& counts) const;
    int moneyEarned() const { return doubleCash_ ? 2 * orderPayment_ : orderPayment_; }
    void applyBooster2x();
    bool canapplyBooster2x() const { return !doubleCash_; }
    void updateView(int slot);
    void playOrderReceivedAnimation();
    void onCustomerServed(engine::Ref* sender);
    void setVisible(bool visible) override;
    void update(float dt) override {}

    void setGlassOrderItemIds(const std::vector<std::string>& ids) { productIds_ = ids; }
    void setGlassOrderItemQuantities(const std::vector<int>& quantities) { quantities_ = quantities; }
    void setGlassCurrentOrderItemQuantities(const std::vector<int>& delivered) { delivered_ = delivered; }
    void setGlassPayment(int payment) { orderPayment_ = payment; }

    GlassFill getFill() const { return fill_; }
    int getType() const { return type_; }
    bool isServed() const { return served_; }
    bool isGone() const { return gone_; }
    int getSlotId() const { return slotId_; }
    bool hasDoubleCash() const { return doubleCash_; }
    engine::Armature* getArmature() const { return armature_; }
    OrderBalloon* getBalloon() const { return balloon_.get(); }
    // "glassStart" for 0, "glassFill_1" .. "glassFill_6".
    static std::string fillMovement(GlassFill fill);

private:
    void onAnimationComplete(engine::Armature* armature, engine::MovementEventType type,
                             const std::string& movement);
    void dropDoubleCashEffect();

    // Its armature, a child of this node.
    engine::Armature* armature_ = nullptr;
    engine::RefPtr<OrderBalloon> balloon_;
    // Where its balloon goes (the area's node).
    engine::Node* balloonParent_ = nullptr;
    GlassFill fill_ = 0;
    int type_ = -1;
    bool served_ = false;
    bool gone_ = false;
    int slotId_ = kSlot;
    std::vector<std::string> productIds_;
    std::vector<int> quantities_;
    std::vector<int> delivered_;
    int orderPayment_ = 0;
    bool doubleCash_ = false;
    engine::RefPtr<engine::Armature> doubleCashEffect_;
};
