/*
 * Runs a milkshake glass from its slide-in to its removal as a chain of armature movements. Food
 * arrives through moveDone, which lets the balloon take what the order needs and then raises the
 * fill level to the share delivered. When the balloon reports the order served, the glass posts
 * SHOW_MONEY; the end of the vanishing movement posts READY_TO_BE_REMOVED. setGlassType must come
 * before anything that plays a movement, and food has no effect until drawOrder has made the
 * balloon.
 */
#include "game/level/counter/Glass.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/armature/Armature.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "game/content/ResourcePaths.h"
#include "game/level/counter/CounterEvents.h"
#include "game/level/counter/Customer.h"
#include "game/level/counter/OrderBalloon.h"
#include "game/utils/SoundUtils.h"

const std::string& Glass::SHOW_MONEY = counterEventNames().showMoney;
const std::string& Glass::READY_TO_BE_REMOVED = counterEventNames().readyTobeRemoved;
const std::string Glass::ENTER = "glassEnter";
const std::string Glass::STOP_RIGHT = "glassStop_right";
const std::string Glass::START = "glassStart";
const std::string Glass::FILL_VANISH = "glassFill_vanish";
const std::string Glass::ARMATURE = "_TR/_anims/blender_allAnim";

namespace {

const engine::Vec2 kBalloonOffset(0.0f, 7.0f);
const engine::Vec2 kEntryPosition(600.0f, 0.0f);
constexpr float kSlideSeconds = 0.3f;

}  // namespace

Glass::Glass() = default;

// The balloon hangs under the area's node and not under the glass, so it has to be taken out by
// hand; otherwise it would stay on screen without its owner.
Glass::~Glass() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (balloon_) balloon_->removeFromParent();
    dropDoubleCashEffect();
    if (armature_) armature_->removeFromParent();
}

bool Glass::init() {
    return engine::Layer::init();
}

std::string Glass::fillMovement(GlassFill fill) {
    return fill <= 0 ? START : "glassFill_" + std::to_string(std::min(fill, kFull));
}

void Glass::setGlassType(int type, engine::Armature* armature) {
    type_ = type;
    armature_ = armature;
    armature_->setPosition(kEntryPosition);
    armature_->getAnimation()->setSpeedScale(kSpeedScale);
    armature_->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType t, const std::string& id) {
            onAnimationComplete(a, t, id);
        });
    armature_->getAnimation()->play(ENTER);
    armature_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, engine::Vec2::ZERO), engine::CallFunc::create([this] {
            // Unless it already filled while sliding in.
            if (armature_->getAnimation()->getCurrentMovementID() == ENTER)
                armature_->getAnimation()->play(STOP_RIGHT);
        }),
        nullptr));
    addChild(armature_);
}

void Glass::drawOrder(const std::vector<std::string>& availableProducts, engine::Node* parent) {
    balloonParent_ = parent;
    // The ids, quantities and delivered counts are handed over here, so their setters must have
    // run before.
    balloon_ = OrderBalloon::createForOwner(
        this, [this](engine::Ref* sender) { onCustomerServed(sender); }, kSlot, availableProducts,
        productIds_, quantities_, delivered_, parent, getPosition() + kBalloonOffset);
    // The balloon's list replaces the stored one, which keeps the glass and its balloon in step
    // about the products.
    productIds_ = balloon_->getProductIds();
}

int Glass::testMovement(const std::map<int, int>& counts) const {
    return balloon_ ? balloon_->testIngredient(counts) : OrderBalloon::USELESS;
}

void Glass::moveDone(std::map<int, int>& counts) {
    if (!balloon_) return;
    // The balloon takes its share out of the caller's map, and the totals below must be read after
    // that to include this delivery.
    balloon_->updateIngredients(counts);
    const auto& required = balloon_->getRequired();
    const auto& delivered = balloon_->getDelivered();
    // The level is the delivered share in sixths, rounded down: 5 of 8 gives 3.75 and so level 3,
    // and 7 of 8 gives level 5. Only a complete order reaches 6.
    const int totalRequired = std::accumulate(required.begin(), required.end(), 0);
    const int totalDelivered = std::accumulate(delivered.begin(), delivered.end(), 0);
    // An order that requires nothing counts as full (the level reader refuses such orders).
    const GlassFill reached =
        totalRequired > 0
            ? static_cast<GlassFill>(std::floor(static_cast<double>(totalDelivered) / totalRequired * kFull))
            : kFull;
    // The level only rises here, and a delivery too small to reach the next sixth plays neither
    // movement nor sound.
    if (fill_ == kFull || fill_ >= reached) return;
    fill_ = reached;
    // Levels in between are skipped: a jump from 1 to 4 plays glassFill_4 alone.
    armature_->getAnimation()->play(fillMovement(fill_), -1, 0);
    gameUtils::SoundUtils::playEffect(
        ResourcePaths[fill_ == kFull ? res::MILKSHAKE_FILLED : res::MILKSHAKE_FILLING]);
}

void Glass::onCustomerServed(engine::Ref* /*sender*/) {
    // Both flags are set before the notification goes out, because the area's handler ignores a
    // glass that is not marked served, and a gone glass is offered no more food.
    served_ = true;
    gone_ = true;
    engine::NotificationCenter::getInstance()->postNotification(SHOW_MONEY, this);
}

void Glass::playOrderReceivedAnimation() {
    armature_->getAnimation()->play(FILL_VANISH);
    if (balloon_) balloon_->playDissapearServed();
    gone_ = true;
}

// Only a completed movement takes the glass further. STOP_RIGHT leads to START and a full glass to
// FILL_VANISH, while the partial fills have no branch and wait for the next delivery.
void Glass::onAnimationComplete(engine::Armature* /*armature*/, engine::MovementEventType type,
                                const std::string& movement) {
    if (type != engine::MovementEventType::COMPLETE) return;
    if (movement == STOP_RIGHT) {
        armature_->getAnimation()->play(START);
    } else if (movement == START) {
        fill_ = 0;
    } else if (movement == fillMovement(kFull)) {
        // FILL_VANISH starts either here or in playOrderReceivedAnimation; both ways end in the
        // branch below, which asks for the removal.
        armature_->getAnimation()->play(FILL_VANISH);
    } else if (movement == FILL_VANISH) {
        dropDoubleCashEffect();
        engine::NotificationCenter::getInstance()->postNotification(READY_TO_BE_REMOVED, this);
    }
}

void Glass::applyBooster2x() {
    // A repeated booster changes nothing, so the payment is doubled once at most and a single
    // effect is shown.
    if (doubleCash_) return;
    doubleCashEffect_ = engine::Armature::create(Customer::BOOSTERS_ARMATURE);
    doubleCashEffect_->getAnimation()->setSpeedScale(kSpeedScale);
    doubleCashEffect_->getAnimation()->play(Customer::DOUBLE_TIP, -1, 1);
    doubleCashEffect_->setPosition(armature_->getPosition() + engine::Vec2(0.0f, 50.0f));
    addChild(doubleCashEffect_.get());
    doubleCash_ = true;
}

void Glass::dropDoubleCashEffect() {
    if (!doubleCashEffect_) return;
    doubleCashEffect_->removeFromParent();
    doubleCashEffect_.reset();
}

void Glass::updateView(int slot) {
    slotId_ = slot;
    if (!balloon_) return;
    // The balloon is not a child of the glass and has to be moved along: a glass at (180, 40) puts
    // it at (180, 47).
    balloon_->setPosition(getPosition() + kBalloonOffset);
    balloon_->updateView(slot);
}

void Glass::setVisible(bool visible) {
    engine::Layer::setVisible(visible);
    // Hiding the glass does not hide a balloon that hangs under another node, so the flag is
    // passed on.
    if (balloon_) balloon_->setVisible(visible);
}
