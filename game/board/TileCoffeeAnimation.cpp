/*
 * Sends four or eight beams out from one point and lengthens them as they go. startAnimation
 * builds the sprites and gives their moves to the action manager, update sets their length frame
 * by frame, and a callback on the fourth beam's move clears them all. Without calls to update the
 * beams would travel at zero length.
 */
#include "game/board/TileCoffeeAnimation.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"

namespace {

struct Beam {
    float rotation;
    engine::Vec2 direction;
};

// The straight beams first; the 270-degree one (fourth) ends the animation.
constexpr int kEndingBeam = 3;
// Angles turn clockwise from up, so 90 degrees goes with (1, 0). The diagonals are not unit
// vectors: with kTravel 1200 they cover about 1697 units in the same second.
const Beam kBeams[] = {{0.0f, {0.0f, 1.0f}},     {90.0f, {1.0f, 0.0f}},  {180.0f, {0.0f, -1.0f}},
                       {270.0f, {-1.0f, 0.0f}},  {45.0f, {1.0f, 1.0f}},  {135.0f, {1.0f, -1.0f}},
                       {225.0f, {-1.0f, -1.0f}}, {315.0f, {-1.0f, 1.0f}}};

}  // namespace

TileCoffeeAnimation* TileCoffeeAnimation::create() {
    auto* animation = new TileCoffeeAnimation();
    animation->autorelease();
    return animation;
}

TileCoffeeAnimation::~TileCoffeeAnimation() {
    removeBeams();
}

std::vector<engine::Sprite*> TileCoffeeAnimation::getBeams() const {
    std::vector<engine::Sprite*> beams;
    for (const auto& beam : beams_)
        beams.push_back(beam.get());
    return beams;
}

void TileCoffeeAnimation::removeBeams() {
    for (const auto& beam : beams_) {
        if (actionManager_) actionManager_->removeAllActionsFromTarget(beam.get());
        beam->removeFromParent();
    }
    beams_.clear();
}

void TileCoffeeAnimation::startAnimation(engine::ActionManager* actionManager, engine::Node* layer,
                                         const engine::Vec2& position, bool fourOnly) {
    using namespace engine;
    // Must come before the members are overwritten: the old beams' actions run on the old manager.
    removeBeams();
    layer_ = layer;
    actionManager_ = actionManager;
    fourOnly_ = fourOnly;
    beamLength_ = 0.0f;
    if (!layer_ || !actionManager_) return;
    const int count = fourOnly ? 4 : 8;
    RefPtr<TileCoffeeAnimation> self(this);
    for (int i = 0; i < count; ++i) {
        Sprite* beam = Sprite::createWithSpriteFrameName(kFrame);
        beam->setTextureRect(Rect(0.0f, 0.0f, kBeamWidth, beamLength_));
        // The anchor is the leading end, so the beam grows backwards from its moving head.
        beam->setAnchorPoint(Vec2(0.5f, 1.0f));
        beam->setPosition(position);
        beam->setRotation(kBeams[i].rotation);
        layer_->addChild(beam, kBeamZ);
        beams_.emplace_back(beam);
    }
    for (int i = 0; i < count; ++i) {
        const Vec2 target = position + kBeams[i].direction * static_cast<float>(kTravel);
        FiniteTimeAction* move = MoveTo::create(kMoveTime, target);
        // Index 3 exists with either count. The callback's reference keeps this object alive until
        // the beams arrive.
        if (i == kEndingBeam) {
            move = Sequence::create(move, CallFunc::create([self]() { self->onBeamsArrived(); }), nullptr);
        }
        actionManager_->addAction(move, beams_[static_cast<size_t>(i)].get(), false);
    }
    running_ = true;
}

void TileCoffeeAnimation::onBeamsArrived() {
    running_ = false;
    removeBeams();
}

void TileCoffeeAnimation::update(float dt) {
    if (!running_) return;
    beamLength_ += dt * kGrowth;
    // Past the limit the sprites keep their last size. At 1400 per second, 870 is reached after
    // about 0.62 s.
    if (beamLength_ > kMaxLength) return;
    for (const auto& beam : beams_)
        beam->setTextureRect(engine::Rect(0.0f, 0.0f, kBeamWidth, beamLength_));
}
