/*
 * Plays a tile's turning, idle pulse and cure as actions, with effects and smokes drawn from two
 * pools the animator keeps. The turning ends in a callback that attaches a rotten effect, tints
 * the food, adds smoke and starts the pulse; the cure stops the pulse and takes back the tint and
 * the effect. Pool entries are never handed back: one is free again once only the pool refers to
 * it and it has no parent. prepare() fills the pools early, but they also grow on demand.
 */
#include "game/board/TileRottenAnimation.h"

#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardContent.h"
#include "game/board/FoodTile.h"

namespace {

const std::string& smokeFile() {
    static const std::string file("fx/smokeParticle_v2.plist");
    return file;
}

engine::ParticleSystem* makeSmoke() {
    return static_cast<engine::ParticleSystem*>(boardcontent::createParticle(smokeFile()));
}

}  // namespace

template <typename Step>
void TileRottenAnimation::afterDelay(FoodTile* tile, float delay, engine::ActionManager* actionManager,
                                     Step step) {
    using namespace engine;
    // Without a delay the step runs inside this call, so its changes are in place when the caller
    // goes on.
    if (delay <= 0.0f) {
        step();
        return;
    }
    // On the food sprite: the cure stops the root sprite's actions, this wait among them.
    Node* target = tile->getTile() ? tile->getTile() : static_cast<Node*>(tile->getSprite());
    actionManager->addAction(
        Sequence::create(DelayTime::create(delay), CallFunc::create(std::move(step)), nullptr), target,
        false);
}

void TileRottenAnimation::preload() {
    boardcontent::preloadParticle(smokeFile());
    boardcontent::preloadEffect(FoodTile::rottenSound());
}

TileRottenAnimation* TileRottenAnimation::create(engine::Node* layer) {
    auto* animation = new TileRottenAnimation(layer);
    animation->autorelease();
    return animation;
}

void TileRottenAnimation::prepare(std::size_t tiles) {
    // The smokes of turnings that overlap: one lives its 0.3 s and its particles' life.
    constexpr std::size_t kSmokes = 2;
    // Only tops the pool up: with 3 effects kept, a call for 5 makes 2 more and a call for 2 makes
    // none.
    while (rottenFx_.size() < tiles)
        rottenFx_.emplace_back(boardcontent::createArmature(FoodTile::kRottenFx));
    // Without a layer the turning shows no smoke, so none is made.
    if (!layer_) return;
    while (smokes_.size() < kSmokes)
        smokes_.emplace_back(makeSmoke());
}

engine::Node* TileRottenAnimation::freeRottenFx() {
    for (const auto& fx : rottenFx_) {
        // A count of 1 is the pool's own reference. The effect returned is not reserved: until it
        // gets a parent or another reference, the next call can return it again.
        if (fx->getReferenceCount() == 1 && !fx->getParent()) return fx.get();
    }
    return rottenFx_.emplace_back(boardcontent::createArmature(FoodTile::kRottenFx)).get();
}

engine::ParticleSystem* TileRottenAnimation::freeSmoke() {
    for (const auto& smoke : smokes_) {
        if (smoke->getReferenceCount() == 1 && !smoke->getParent()) return smoke.get();
    }
    return smokes_.emplace_back(makeSmoke()).get();
}

void TileRottenAnimation::startAppearTileAnimation(FoodTile* tile, float delay,
                                                   engine::ActionManager* actionManager) {
    using namespace engine;
    Sprite* sprite = tile->getSprite();
    // The shake and hop go to absolute points around this position. A tile moved during the delay
    // would be brought back here.
    const Vec2 p = sprite->getPosition();
    const Vec2 up(0.0f, 5.0f);
    // Each turning ends on its own tile, however the turnings overlap.
    RefPtr<TileRottenAnimation> self(this);
    RefPtr<FoodTile> turned(tile);
    RefPtr<ActionManager> manager(actionManager);
    auto* end = CallFunc::create([self, turned, manager]() {
        FoodTile* t = turned.get();
        t->addRottenFx(self->freeRottenFx());
        if (Node* food = t->getTile()) manager->addAction(TintTo::create(0.5f, 181, 247, 60), food, false);
        if (self->layer_) {
            ParticleSystem* smoke = self->freeSmoke();
            // A smoke from the pool may have run before, so it is reset before it is shown again.
            smoke->resetSystem();
            smoke->setDuration(kSmokeTime);
            smoke->setPosition(t->getSprite()->getPosition());
            self->layer_->addChild(smoke, 1000);
        }
        self->startIdleAnimation(t, 0.0f, manager.get());
    });
    // In the actions' own memory, like the sequence that takes it.
    ActionList steps;
    // Exactly the longest list: the delay, five shakes, the last shake, the hop, the landing and
    // the end callback.
    steps.reserve(10);
    if (delay > 0.0f) steps.push_back(DelayTime::create(delay));
    // Starts above and alternates, so the fifth move ends above and the one after the loop ends
    // below. The six take 0.4 s and the hop and landing another 0.4 s, so the tile turns 0.8 s
    // after the delay.
    for (int i = 0; i < 5; ++i)
        steps.push_back(MoveTo::create(0.0664f, i % 2 == 0 ? p + up : p - up));
    steps.push_back(MoveTo::create(0.068f, p - up));
    steps.push_back(Spawn::create(MoveTo::create(0.2f, p + Vec2(0.0f, 40.0f)),
                                  ScaleTo::create(0.2f, 0.7f, 1.1f), nullptr));
    steps.push_back(Spawn::create(MoveTo::create(0.2f, p), ScaleTo::create(0.2f, 1.0f, 1.0f), nullptr));
    steps.push_back(end);
    actionManager->addAction(Sequence::createWithList(std::move(steps)), sprite, false);
}

void TileRottenAnimation::startIdleAnimation(FoodTile* tile, float delay,
                                             engine::ActionManager* actionManager) {
    using namespace engine;
    RefPtr<FoodTile> rotten(tile);
    RefPtr<ActionManager> manager(actionManager);
    afterDelay(tile, delay, actionManager, [rotten, manager]() {
        // Each cycle takes 2.2 s and ends at the scale it began with, so the repeats join without
        // a jump. It runs on the root sprite, where the cure stops it.
        auto* pulse =
            Sequence::create(ScaleTo::create(1.1f, 1.0f, 1.16f), ScaleTo::create(1.1f, 1.0f, 1.0f), nullptr);
        manager->addAction(RepeatForever::create(pulse), rotten->getSprite(), false);
    });
}

void TileRottenAnimation::startRemoveAnimation(FoodTile* tile, float delay,
                                               engine::ActionManager* actionManager) {
    using namespace engine;
    RefPtr<FoodTile> cured(tile);
    RefPtr<ActionManager> manager(actionManager);
    afterDelay(tile, delay, actionManager, [cured, manager]() {
        // This also stops a turning still under way on the sprite, together with its end callback,
        // so the tile cannot turn after its cure.
        manager->removeAllActionsFromTarget(cured->getSprite());
        // The pulse may have been stopped mid-stretch, at a height of up to 1.16.
        cured->getSprite()->setScale(1.0f, 1.0f);
        if (Node* food = cured->getTile())
            manager->addAction(TintTo::create(0.05f, Color3B::WHITE), food, false);
        cured->hiddenRottenFx();
    });
}
