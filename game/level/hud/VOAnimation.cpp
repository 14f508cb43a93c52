/*
 * Plays two kinds of title: a single one that slides across the screen, and a pair that spins in
 * over an overlay with bursts and an armature. The simple title runs on its own actions and leaves
 * no state behind. The pair keeps its nodes and overlay in members until endKitchen clears them,
 * and a non-null overlay_ is the sign that it is still playing. The armature is made once and
 * attached to the root only for each pair.
 */
#include "game/level/hud/VOAnimation.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "game/level/hud/StarBurst.h"
#include "game/utils/OverlayScreen.h"

namespace {

constexpr float kHalf = VOAnimation::kBase * 0.5f;      // 0.3 s
constexpr float kNudge = VOAnimation::kBase * 0.2f;     // 0.12 s
constexpr float kHold = VOAnimation::kBase * 2.0f;      // 1.2 s
constexpr float kFadeOut = VOAnimation::kBase * 0.3f;   // 0.18 s
constexpr float kLateWait = VOAnimation::kBase * 0.4f;  // 0.24 s

engine::Size visible() {
    return engine::Director::getInstance()->getVisibleSize();
}

void setUpTitle(engine::Node* title, const engine::Vec2& at) {
    // Actions left from an earlier play would go on moving or fading the title, so they are
    // stopped before its state is reset.
    title->stopAllActions();
    title->setPosition(at);
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setOpacity(0);
    title->setVisible(true);
}

}  // namespace

VOAnimation* VOAnimation::create() {
    auto* animation = new VOAnimation();
    animation->autorelease();
    return animation;
}

VOAnimation::VOAnimation() {
    armature_ = engine::Armature::create(kArmature);
    armature_->getAnimation()->setSpeedScale(0.4f);
    armature_->setPosition(visible().width / 2, visible().height / 2 + 100);
}

// The overlay and armature may still hang on the root if this object goes in the middle of a play,
// so both are detached here.
VOAnimation::~VOAnimation() {
    if (overlay_) overlay_->removeFromParent();
    armature_->removeFromParent();
}

void VOAnimation::playSimple(engine::Node* title) {
    using namespace engine;
    const float y = visible().height / 2 + 250;
    const float x = visible().width / 2;
    setUpTitle(title, Vec2(-100.0f, y));
    title->runAction(Sequence::create(MoveTo::create(kHalf, Vec2(x, y)),
                                      MoveTo::create(kNudge, Vec2(x + 20, y)),
                                      MoveTo::create(kNudge, Vec2(x, y)), DelayTime::create(kHold),
                                      MoveTo::create(kNudge, Vec2(x + 500, y)), Hide::create(), nullptr));
    // The two waits add up to the hold plus both nudges of the movement, 1.2 + 0.24 s. The
    // fade-out thus begins at 1.74 s, together with the slide off to the right.
    title->runAction(Sequence::create(FadeIn::create(kHalf), DelayTime::create(kHold),
                                      DelayTime::create(kLateWait), FadeOut::create(kFadeOut), nullptr));
}

void VOAnimation::playKitchen(engine::Node* kitchen, engine::Node* fever, engine::Node* root) {
    using namespace engine;
    // Ending the earlier run also stops its title actions, and with them its pending endKitchen
    // callback, which would otherwise cut the new run short.
    if (overlay_) endKitchen();
    root_ = root;
    kitchen_ = kitchen;
    fever_ = fever;
    overlay_ = OverlayScreen::create();
    root->addChild(overlay_.get(), 1);

    const float x = visible().width / 2;
    const float y = visible().height / 2;
    for (Node* title : {kitchen, fever}) {
        setUpTitle(title, title == kitchen ? Vec2(x, y + 10) : Vec2(x, y - 100));
        title->setRotation(90.0f);
        title->setScale(0.5f);
    }
    const Vec2 right(20.0f, 20.0f);
    const Vec2 left(-20.0f, 20.0f);
    // The bursts use the titles' positions as points in the root, so the titles must share the
    // root's coordinates. This has to follow the loop above, which sets those positions.
    StarBurst::add(root, kitchen->getPosition() + right, 3, 2.0f);
    StarBurst::add(root, kitchen->getPosition() + left, 3, 2.0f);
    StarBurst::add(root, fever->getPosition() + right, 3, 2.0f);
    StarBurst::add(root, fever->getPosition() + left, 3);

    // This is the longest of the title sequences and so the one that ends the play: four scale
    // steps of 0.3 s and the 1.2 s hold make 2.4 s. The other title's scaling is over at 2.04 s,
    // and both have faded out by 1.68 s.
    kitchen->runAction(Sequence::create(ScaleTo::create(kHalf, 1.0f), ScaleTo::create(kHalf, 1.2f),
                                        ScaleTo::create(kHalf, 0.8f), ScaleTo::create(kHalf, 1.0f),
                                        DelayTime::create(kHold), CallFunc::create([this] { endKitchen(); }),
                                        nullptr));
    fever->runAction(Sequence::create(ScaleTo::create(kHalf, 1.0f), ScaleTo::create(kHalf, 1.2f),
                                      ScaleTo::create(kNudge, 0.8f), ScaleTo::create(kNudge, 1.0f),
                                      DelayTime::create(kHold), nullptr));
    for (Node* title : {kitchen, fever}) {
        title->runAction(Sequence::create(FadeIn::create(kHalf), DelayTime::create(kHold),
                                          FadeOut::create(kFadeOut), nullptr));
        title->runAction(RotateTo::create(kHalf, 0.0f));
    }

    // A node can have only one parent, so the armature is detached before it is added again. Depth
    // 2 puts it above the overlay at 1 and below the bursts at 3.
    armature_->removeFromParent();
    armature_->setPosition(kitchen->getPosition());
    root->addChild(armature_.get(), 2);
    armature_->getAnimation()->play(kAppear);
}

// Expects a pair in play, since it uses the titles and the overlay unchecked. It runs from the end
// of the first title's sequence or from playKitchen when a new pair interrupts.
void VOAnimation::endKitchen() {
    for (engine::Node* title : {kitchen_, fever_}) {
        title->stopAllActions();
        title->setVisible(false);
    }
    armature_->removeFromParent();
    overlay_->removeFromParent();
    // Marks the play as over for playKitchen and the destructor, which both test overlay_. The
    // armature is only detached, ready for the next pair.
    overlay_.reset();
    root_ = kitchen_ = fever_ = nullptr;
}
