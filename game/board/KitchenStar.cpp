/*
 * Runs a star's whole show as one action sequence on the object's own action manager:
 * `startAnimation` queues it, `update` advances it, and the small `on...` methods are steps it
 * calls back. `inittialize` has to come first, since it makes the node, star and effect that those
 * steps use unchecked. The sequence ends by setting the finished flag.
 */
#include "game/board/KitchenStar.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "game/board/BoardContent.h"
#include "game/ui/LayoutParts.h"

namespace {

// Where the burst and the particles show in the star's node.
const engine::Vec2 kBurst(85.0f, 93.0f);

}  // namespace

KitchenStar::KitchenStar() = default;

KitchenStar::~KitchenStar() {
    // The queued steps capture a bare `this`, so they must go before the members do.
    if (getActionManager()) getActionManager()->removeAllActions();
    if (effect_) boardcontent::setMovementCallback(effect_.get(), nullptr);
    if (node_) {
        node_->removeAllChildren();
        node_->removeFromParent();
    }
}

bool KitchenStar::inittialize(engine::Node* parent) {
    parent_ = parent;
    node_ = engine::Node::create();
    init(node_.get());
    star_ = LayoutParts::load(kLayout);
    star_->setVisible(false);
    node_->addChild(star_.get());
    effect_ = boardcontent::createArmature(kArmature);
    effect_->setVisible(false);
    node_->addChild(effect_.get());
    if (parent_) parent_->addChild(node_.get());
    return true;
}

void KitchenStar::startAnimation(float delay, float x, float y, Step onReachTile, Step onRemoveOld,
                                 Step onAppear) {
    using namespace engine;
    node_->setPosition(0.0f, kStartY);
    // An empty step becomes an action that does nothing, so a caller may leave one out.
    auto call = [](Step step) {
        return CallFunc::create([step]() {
            if (step) step();
        });
    };
    // Move and turn run together; for a target of (100, 200) the node ends at (40, 293).
    auto* flight = Spawn::create(MoveTo::create(kFlightTime, Vec2(x - 60.0f, y + 93.0f)),
                                 RotateBy::create(kFlightTime, 10.0f), nullptr);
    getActionManager()->addAction(
        Sequence::create({DelayTime::create(delay), CallFunc::create([this]() { onVisibleStar(); }),
                          call(std::move(onReachTile)), flight,
                          CallFunc::create([this]() { onPlayFx(kBurst); }), call(std::move(onRemoveOld)),
                          DelayTime::create(kAppearDelay), call(std::move(onAppear)),
                          CallFunc::create([this]() { onCreateParticles(kBurst); }),
                          DelayTime::create(kLinger), CallFunc::create([this]() { onCallToDelete(); })}),
        node_.get(), false);
}

void KitchenStar::update(float dt) {
    // A step called back from here may let go of the last reference to the star; this one keeps it
    // alive until the update returns.
    engine::RefPtr<KitchenStar> keep(this);
    FObject::update(dt);
}

void KitchenStar::onVisibleStar() {
    star_->setVisible(true);
}

void KitchenStar::onPlayFx(const engine::Vec2& position) {
    star_->setVisible(false);
    effect_->setVisible(true);
    effect_->setPosition(position);
    boardcontent::setSpeedScale(effect_.get(), 0.4f);
    boardcontent::play(effect_.get(), kVanish);
}

void KitchenStar::onCreateParticles(const engine::Vec2& position) {
    engine::Node* particles = boardcontent::createParticle(kParticles);
    particles->setPosition(position);
    // Order 1000 draws the particles over the star and the effect.
    node_->addChild(particles, 1000);
}

void KitchenStar::onCallToDelete() {
    setFinished(true);
}
