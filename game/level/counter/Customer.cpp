/*
 * Runs one customer's stay at the counter as a chain of animations and notifications. The arrival
 * movement gives way to the mood's, fruitless moves sour the mood step by step, and either the
 * balloon's callback or the worst mood starts the departure. A served customer posts SHOW_MONEY;
 * when its leaving movement completes, it posts READY_TO_BE_REMOVED. gone_ marks that the
 * departure has begun. init must run before the setters, and the slot and order lists must be set
 * before drawOrder, which hands them to the balloon and gauge.
 */
#include "game/level/counter/Customer.h"

#include <algorithm>

#include "engine/armature/Armature.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "game/content/GameXMLReader.h"
#include "game/content/ResourcePaths.h"
#include "game/level/counter/CounterEvents.h"
#include "game/level/counter/CustomerFactory.h"
#include "game/level/counter/MoodCounter.h"
#include "game/level/counter/OrderBalloon.h"
#include "game/utils/SoundUtils.h"

// References into the table's function-local static, so they bind correctly whatever order the
// files' statics are initialised in.
const std::string& Customer::MOOD_CHANGED = counterEventNames().moodChanged;
const std::string& Customer::SHOW_MONEY = counterEventNames().showMoney;
const std::string& Customer::READY_TO_BE_REMOVED = counterEventNames().readyTobeRemoved;
const std::string Customer::APPEAR = "appearAnim";
const std::string Customer::VANISH = "vanishAnim";
const std::string Customer::VANISH_ANGRY = "vanishAnimAngry";
const std::string Customer::ORDER_RECEIVED = "orderRceived";
const std::string Customer::BOOSTERS_ARMATURE = "_TR/_anims/boosters_vfx";
const std::string Customer::DOUBLE_TIP = "doubleTip";
const std::string Customer::HEALTH_VFX = "healthVfx";

Customer::Customer() = default;

// The balloon hangs in the area's node, not under this one, so it would stay on screen if it were
// not removed here.
Customer::~Customer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (balloon_) balloon_->removeFromParent();
    dropEffect(doubleCashEffect_);
    dropEffect(moodReliefEffect_);
    dropEffect(oldMoodCopy_);
    if (character_) character_->removeFromParent();
}

// The animation names are indexed by mood, so their order must follow moods 0 to 4. Moves and
// payment are zeroed here; values set earlier would be lost.
bool Customer::init() {
    if (!engine::Layer::init()) return false;
    moodAnimations_ = {"happy", "lessHappy", "serious", "angry", "veryAngry"};
    mood_ = 0;
    slotId_ = 0;
    movesToChange_ = 0;
    moveCounter_ = 0;
    orderPayment_ = 0;
    moodPayment_ = GameXMLReader::getInstance()->getMoodPayment(0);
    return true;
}

// Clamping keeps the index within the five names: mood 5 still gives "veryAngry".
const std::string& Customer::getMoodAnimation(CustomerMood mood) const {
    return moodAnimations_[static_cast<size_t>(std::clamp(mood, 0, kVeryAngry))];
}

CustomerMood Customer::getNextMood(CustomerMood mood) {
    return std::min(mood + 1, kGone);
}

void Customer::setCustomerType(int type, engine::Armature* armature) {
    type_ = type;
    character_ = armature;
    character_->getAnimation()->setSpeedScale(kSpeedScale);
    // Installed before the arrival plays, because that movement's completion is what starts the
    // mood animation.
    character_->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType t, const std::string& id) {
            onAnimationComplete(a, t, id);
        });
    character_->getAnimation()->play(APPEAR);
    addChild(character_);
    playMoodSound(mood_, 0.0f);
}

void Customer::playMoodSound(CustomerMood mood, float delay) {
    res::Path sound = res::CUSTOMER_ARRIVING;
    if (mood == 1 || mood == 2) {
        sound = isWoman() ? res::WOMAN_SERIOUS : res::MAN_SERIOUS;
    } else if (mood == 3) {
        sound = isWoman() ? res::WOMAN_ANGRY : res::MAN_ANGRY;
    } else if (mood == kVeryAngry) {
        sound = isWoman() ? res::WOMAN_VERY_ANGRY : res::MAN_VERY_ANGRY;
    }
    if (delay > 0.0f) {
        gameUtils::SoundUtils::playDelayedEffect(ResourcePaths[sound], delay);
    } else {
        gameUtils::SoundUtils::playEffect(ResourcePaths[sound]);
    }
}

void Customer::drawOrder(const std::vector<std::string>& availableProducts, engine::Node* parent) {
    balloonParent_ = parent;
    balloon_ = OrderBalloon::createForOwner(
        this, [this](engine::Ref* sender) { onCustomerServed(sender); }, slotId_, availableProducts,
        productIds_, quantities_, delivered_, parent, getPosition());
    productIds_ = balloon_->getProductIds();
    counter_ = MoodCounter::create();
    counter_->setCounter(slotId_);
    addChild(counter_, kZOrder);
}

int Customer::testMovement(const std::map<int, int>& counts) const {
    return balloon_ ? balloon_->testIngredient(counts) : OrderBalloon::USELESS;
}

// The counts go by reference, so whatever the balloon changes in them is what the next customer
// sees.
void Customer::moveDone(std::map<int, int>& counts) {
    if (balloon_) balloon_->updateIngredients(counts);
}

// With movesToChange_ at 3, two calls return false and the third resets the counter and sours the
// mood. The reset happens even when the order is finished or countIt is false.
bool Customer::checkAvailableMovements(bool countIt) {
    ++moveCounter_;
    if (moveCounter_ < movesToChange_) return false;
    moveCounter_ = 0;
    if (!balloon_ || balloon_->getRemaining() == 0 || !countIt) return false;
    // Read before changeMood, because mood_ stays 4 on the last step: going from 3 to 4 returns
    // false, the step after it true.
    const CustomerMood before = mood_;
    changeMood();
    return before == kVeryAngry;
}

void Customer::changeMood() {
    const CustomerMood next = getNextMood(mood_);
    if (next == kGone) {
        // The worst mood only shows on the gauge; the customer leaves with its mood still 4.
        if (counter_) counter_->setMoodAnim(kGone);
        return;
    }
    mood_ = next;
    if (character_) character_->getAnimation()->play(getMoodAnimation(mood_), -1, 0);
    if (counter_) counter_->setMoodAnim(mood_);
    playMoodSound(mood_, voiceDelay());
    moodPayment_ = GameXMLReader::getInstance()->getMoodPayment(mood_);
    engine::NotificationCenter::getInstance()->postNotification(MOOD_CHANGED, this);
}

// served_ stays false and SHOW_MONEY is not posted on this path. The customer remains until the
// slowed VANISH_ANGRY completes.
void Customer::playDisappearAngry() {
    if (character_) {
        character_->getAnimation()->setSpeedScale(kLeavingSpeedScale);
        character_->getAnimation()->play(VANISH_ANGRY);
    }
    if (balloon_) balloon_->playDissapearWrong();
    if (counter_) counter_->dissapear();
    gone_ = true;
    gameUtils::SoundUtils::playDelayedEffect(ResourcePaths[isWoman() ? res::WOMAN_ANGRY : res::MAN_ANGRY],
                                             voiceDelay());
}

void Customer::playOrderReceivedAnimation() {
    if (character_) character_->getAnimation()->play(ORDER_RECEIVED);
    if (balloon_) balloon_->playDissapearServed();
    gone_ = true;
}

// Both flags are set before the post, because the area's money handler ignores a customer that is
// not served.
void Customer::onCustomerServed(engine::Ref* /*sender*/) {
    served_ = true;
    gone_ = true;
    if (counter_) counter_->disposeWidget();
    engine::NotificationCenter::getInstance()->postNotification(SHOW_MONEY, this);
}

// An order payment of 20 with a tip of 5 earns 25, or 50 under double cash.
int Customer::moneyEarned() const {
    const int money = orderPayment_ + moodPayment_;
    return doubleCash_ ? 2 * money : money;
}

void Customer::onAnimationComplete(engine::Armature* /*armature*/, engine::MovementEventType type,
                                   const std::string& movement) {
    if (type != engine::MovementEventType::COMPLETE) return;
    if (movement == APPEAR) {
        // The mood may have moved on while the customer came in; show the one it has.
        character_->getAnimation()->play(getMoodAnimation(mood_));
    } else if (movement == ORDER_RECEIVED) {
        character_->getAnimation()->play(VANISH);
    } else if (movement == VANISH || movement == VANISH_ANGRY) {
        dropEffect(doubleCashEffect_);
        if (counter_) counter_->setVisible(false);
        engine::NotificationCenter::getInstance()->postNotification(READY_TO_BE_REMOVED, this);
    } else if (std::find(moodAnimations_.begin(), moodAnimations_.end(), movement) != moodAnimations_.end()) {
        // Replaying the finished mood movement keeps the customer animated for as long as it
        // waits.
        character_->getAnimation()->play(movement, kMoodBlend, 0);
    }
}

void Customer::dropEffect(engine::RefPtr<engine::Armature>& effect) {
    if (!effect) return;
    effect->removeFromParent();
    effect.reset();
}

// Takes effect once per customer: doubleCash_ stays set even after the effect is dropped at the
// end of the leaving movement.
void Customer::applyBooster2x() {
    if (doubleCash_) return;
    doubleCashEffect_ = engine::Armature::create(BOOSTERS_ARMATURE);
    doubleCashEffect_->getAnimation()->setSpeedScale(kSpeedScale);
    doubleCashEffect_->getAnimation()->play(DOUBLE_TIP, -1, 1);
    addChild(doubleCashEffect_.get());
    placeDoubleCashEffect();
    doubleCash_ = true;
}

// Slot 1 shifts the effect 25 to the left of the character, another slot 10 to the right, so
// updateView calls this again.
void Customer::placeDoubleCashEffect() {
    if (!doubleCashEffect_ || !character_) return;
    const engine::Vec2 offset = slotId_ == 1 ? engine::Vec2(-25.0f, 50.0f) : engine::Vec2(10.0f, 50.0f);
    doubleCashEffect_->setPosition(character_->getPosition() + offset);
}

// The order of steps matters: the copy must take the old mood and the current frame before mood_
// and the character's animation are reset, or it would show the happy face too.
void Customer::applyBoosterMood() {
    if (gone_ || !character_) return;
    // A second relief before the first one's effects went replaces them.
    onBoosterMoodRemove();
    moodReliefEffect_ = engine::Armature::create(BOOSTERS_ARMATURE);
    moodReliefEffect_->getAnimation()->setSpeedScale(kSpeedScale);
    moodReliefEffect_->getAnimation()->play(HEALTH_VFX);
    moodReliefEffect_->setPosition(character_->getPosition() + engine::Vec2(0.0f, 50.0f));
    addChild(moodReliefEffect_.get());

    // The old mood fades out over the character, which comes back happy.
    oldMoodCopy_ = engine::Armature::create(CustomerFactory::getArmatureName(type_));
    oldMoodCopy_->getAnimation()->setSpeedScale(kSpeedScale);
    oldMoodCopy_->getAnimation()->play(getMoodAnimation(mood_));
    oldMoodCopy_->getAnimation()->gotoAndPlay(character_->getAnimation()->getCurrentFrameIndex());
    oldMoodCopy_->setPosition(character_->getPosition());
    addChild(oldMoodCopy_.get());

    character_->setOpacity(0);
    if (counter_) counter_->reset();
    mood_ = 0;
    character_->getAnimation()->play(getMoodAnimation(0), -1, 0);
    // The copy fades for 0.4 seconds and waits 1 more, so both effects go after about 1.4 seconds.
    oldMoodCopy_->runAction(
        engine::Sequence::create(engine::FadeOut::create(0.4f), engine::DelayTime::create(1.0f),
                                 engine::CallFunc::create([this] { onBoosterMoodRemove(); }), nullptr));
    character_->runAction(engine::FadeIn::create(0.2f));
}

void Customer::onBoosterMoodRemove() {
    dropEffect(moodReliefEffect_);
    dropEffect(oldMoodCopy_);
}

// Call it after setPosition: the balloon is not a child of this node and copies the new position
// here, while the gauge moves with its parent.
void Customer::updateView(int slot) {
    slotId_ = slot;
    if (balloon_) {
        balloon_->setPosition(getPosition());
        balloon_->updateView(slot);
    }
    if (counter_) counter_->updateView(slot);
    placeDoubleCashEffect();
}

// The balloon has another parent, so hiding this layer alone would leave it showing.
void Customer::setVisible(bool visible) {
    engine::Layer::setVisible(visible);
    if (balloon_) balloon_->setVisible(visible);
    if (counter_) counter_->setVisible(visible);
}

void Customer::update(float dt) {
    if (counter_) counter_->update(dt);
}
