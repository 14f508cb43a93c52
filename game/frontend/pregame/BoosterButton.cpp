/*
 * Sets up a booster slot's widgets from its lock state and, when asked, plays the unlock clip over
 * the whole screen. The clip, its backdrop and the sparkle are children of the screen's root, not
 * of the slot, which stays hidden until endUnlock brings it back. The count follows the data
 * manager's change events for as long as the listeners live. initWithUI starts the clip itself, so
 * the end action has to be set between creation and the clip's completion.
 */
#include "game/frontend/pregame/BoosterButton.h"

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextBMFont.h"
#include "game/board/BoardContent.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

namespace {

// The icon number is the N in the layout's "booster_N" names and does not follow the order of the
// ids: 5000 uses booster_3. The position is where the clip plays in the root.
constexpr BoosterButton::Look kLooks[] = {
    {5000, 3, 130.0f, 410.0f, "doubleTip_unlock"},
    {5001, 2, 395.0f, 410.0f, "moodRelief_unlock"},
    {5002, 1, 260.0f, 410.0f, "specialMix_unlock"},
    {5003, 4, 520.0f, 410.0f, "powerPlay_unlock"},
};
constexpr int kPowerPlay = 5003;
constexpr int kPowerUps[] = {1000, 1001, 1002};

}  // namespace

const BoosterButton::Look* BoosterButton::lookOf(int id) {
    for (const Look& look : kLooks) {
        if (look.id == id) return &look;
    }
    return nullptr;
}

BoosterButton* BoosterButton::createWithUI(engine::Node* root, engine::Node* slot, int id, bool unlocked,
                                           bool playUnlock) {
    return initOrNull(new BoosterButton(), root, slot, id, unlocked, playUnlock);
}

// The clip and the backdrop hang on the root and would outlast this object. The movement callback
// captures this, so it is cleared before the clip is taken down.
BoosterButton::~BoosterButton() {
    listeners_.clear();
    if (armature_) {
        armature_->getAnimation()->setMovementEventCallFunc(nullptr);
        armature_->removeFromParent();
    }
    if (backdrop_) backdrop_->removeFromParent();
}

bool BoosterButton::initWithUI(engine::Node* root, engine::Node* slot, int id, bool unlocked,
                               bool playUnlock) {
    const Look* look = lookOf(id);
    // An id without an entry in kLooks fails here, before any member is set.
    if (!root || !slot || !look) return false;
    root_ = root;
    slot_ = slot;
    id_ = id;
    unlocked_ = unlocked;
    more_ = LayoutParts::find(slot, "moreBtn");
    counter_ = LayoutParts::find<engine::ui::TextBMFont>(slot, "boosterCounter_label");
    lock_ = LayoutParts::find(slot, "lock");
    // These three are used later without a null check, so a slot lacking one is refused. The plus
    // symbol and the icons are optional.
    if (!more_ || !counter_ || !lock_) return false;
    more_->setVisible(unlocked);
    if (engine::ui::Widget* plus = LayoutParts::find(slot, "plusSymbol_title")) plus->setVisible(unlocked);
    lock_->setVisible(!unlocked);
    // Needs id_ and counter_, both set above.
    updateCount();
    // All eight icon variants are hidden first, then the one that applies is shown: a locked 5000
    // ends with only booster_3_diss visible.
    for (int index = 1; index <= 4; ++index) {
        const std::string icon = "booster_" + std::to_string(index);
        for (const std::string& name : {icon, icon + "_diss"}) {
            if (engine::ui::Widget* widget = LayoutParts::find(slot, name)) widget->setVisible(false);
        }
    }
    const std::string own = "booster_" + std::to_string(look->icon);
    if (engine::ui::Widget* widget = LayoutParts::find(slot, unlocked ? own : own + "_diss"))
        widget->setVisible(true);
    // Either event refreshes the number, because it comes from boosters or from power-ups
    // depending on the id.
    for (const auto* name : {&managers::DataManager::getInstance()->names.booster_change,
                             &managers::DataManager::getInstance()->names.powers_change})
        listeners_.addWithNode(counter_, *name, [this](engine::EventCustom*) { updateCount(); });

    if (!playUnlock) return true;
    // The backdrop at 999 lies under the clip at 1000, and the sparkle comes on top at 1001.
    backdrop_ = OverlayScreen::create();
    root->addChild(backdrop_.get(), 999);
    slot->setVisible(false);
    armature_ = engine::Armature::create(kArmature);
    root->addChild(armature_.get(), 1000);
    armature_->getAnimation()->setSpeedScale(kSpeed);
    armature_->setPosition(look->x, look->y);
    armature_->getAnimation()->play(look->clip, -1, 0);
    // The delay runs on the clip itself, so stopping the clip's actions in endUnlock also cancels
    // a sparkle that is still due.
    armature_->runAction(engine::Sequence::create(engine::DelayTime::create(kSparkleDelay),
                                                  engine::CallFunc::create([this] { updateUnlock(); }),
                                                  nullptr));
    armature_->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            endUnlock(armature, type, movement);
        });
    gameUtils::SoundUtils::playEffect(kSound);
    return true;
}

// Power play has no amount of its own here: holding 2, 0 and 3 of the three power-ups shows 5.
void BoosterButton::updateCount() {
    UserData* me = managers::DataManager::getInstance()->getMe();
    int count = 0;
    if (id_ == kPowerPlay) {
        for (int power : kPowerUps)
            count += me->getPowerUp(power);
    } else {
        count = me->getBooster(id_);
    }
    counter_->setString(gameUtils::StringUtils::convertInt(count));
}

void BoosterButton::updateUnlock() {
    if (!armature_) return;
    engine::Node* sparkle = boardcontent::createParticle(kSparkle);
    if (!sparkle) return;
    // The clip and the sparkle share the root as parent, so the position carries over unchanged.
    sparkle->setPosition(armature_->getPosition());
    root_->addChild(sparkle, 1001);
}

void BoosterButton::endUnlock(engine::Armature* /*armature*/, engine::MovementEventType type,
                              const std::string& /*movement*/) {
    // Start and loop events are ignored, and a completion after the clip has been released does
    // nothing.
    if (type != engine::MovementEventType::COMPLETE || !armature_) return;
    slot_->setVisible(true);
    if (backdrop_) backdrop_->removeFromParent();
    backdrop_.reset();
    // The clip calls from inside its own animation: it stays alive until this returns.
    engine::RefPtr<engine::Armature> clip = armature_;
    clip->getAnimation()->setFrameEventCallFunc(nullptr);
    clip->getAnimation()->setMovementEventCallFunc(nullptr);
    clip->stopAllActions();
    clip->removeFromParent();
    armature_.reset();
    // Runs last, when the slot is visible again and isUnlocking() is already false, so the action
    // meets a finished slot.
    if (endAction_) endAction_();
}
