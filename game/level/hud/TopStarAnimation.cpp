/*
 * Spins and grows a star on the given action manager, and sets off a burst beside it. The two are
 * separate actions on separate nodes, so neither waits for the other.
 */
#include "game/level/hud/TopStarAnimation.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "game/level/hud/StarBurst.h"

namespace {

constexpr float kTurn = 0.3f;
constexpr float kGrow = 0.5f;
constexpr float kBurstDelay = 0.4f;

}  // namespace

TopStarAnimation* TopStarAnimation::create() {
    auto* animation = new TopStarAnimation();
    animation->autorelease();
    return animation;
}

void TopStarAnimation::play(engine::Node* star, float delay, engine::ActionManager* actions) {
    using namespace engine;
    // Zero scale hides the star through its delay, although its lit picture is already visible.
    star->setScale(0.0f);
    // The two turns end at 0.6 s, back at the starting angle. The growth to 1.2 and settling to 1
    // last until 1.0 s, which is the length of the whole spawn.
    auto* spin = Spawn::create(
        Repeat::create(RotateBy::create(kTurn, 360.0f), 2),
        Sequence::create(ScaleTo::create(kGrow, 1.2f), ScaleTo::create(kGrow, 1.0f), nullptr), nullptr);
    actions->addAction(Sequence::create(DelayTime::create(delay), spin, nullptr), star, false);

    Node* parent = star->getParent();
    if (!parent) return;
    // The burst belongs to the parent, so it keeps its place while the star turns.
    const Vec2 at = star->getPosition();
    // The action's target is the parent, the same node the callback adds to. For a third star
    // delayed by 0.4 s, the burst comes just as the star starts to grow.
    actions->addAction(
        Sequence::create(DelayTime::create(kBurstDelay),
                         CallFunc::create([parent, at] { StarBurst::add(parent, at, 1000); }), nullptr),
        parent, false);
}
