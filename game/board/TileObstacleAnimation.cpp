/*
 * Plays the effects for obstacle tiles: a pop for packed food, an opening for trays and boxes,
 * stars for baskets and a tumbling change of food for dice. The dice runs in three chained steps,
 * diceAnimation, diceAnimationStart and diceAnimationFinish, each started by a callback at the end
 * of the one before. They share the two extra sprites, the saved food position and onEnd_, so one
 * object can run a single dice at a time. Callbacks hold references to this object and the tile
 * until they have run.
 */
#include "game/board/TileObstacleAnimation.h"

#include <utility>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardDefs.h"
#include "game/board/BoardEventNames.h"
#include "game/board/ObstacleTile.h"

namespace {

// The dice's base time.
constexpr float T = 0.5f;

}  // namespace

TileObstacleAnimation* TileObstacleAnimation::create(engine::Node* layer) {
    auto* animation = new TileObstacleAnimation(layer);
    animation->autorelease();
    return animation;
}

// The dice sprites are children of the tile's container, so they would stay on the board if they
// were not taken off here.
TileObstacleAnimation::~TileObstacleAnimation() {
    dropDiceSprites();
}

void TileObstacleAnimation::dropDiceSprites() {
    // Goes over the members' addresses so that reset() empties the members themselves. Calling it
    // again with both empty does nothing.
    for (engine::RefPtr<engine::Sprite>* sprite : {&diceA_, &diceB_}) {
        if (!*sprite) continue;
        (*sprite)->removeFromParent();
        sprite->reset();
    }
}

void TileObstacleAnimation::showStars(const engine::Vec2& position) {
    // Without a layer the stars are left out, while the rest of each animation goes on.
    if (!layer_) return;
    engine::Node* stars = boardcontent::createParticle("fx/starsVfx.plist");
    stars->setPosition(position);
    layer_->addChild(stars, 1000);
}

void TileObstacleAnimation::packedAnimation(FoodTile* tile, engine::ActionManager* actionManager) {
    using namespace engine;
    if (Node* food = tile->getTile()) {
        actionManager->addAction(
            Sequence::create(ScaleTo::create(0.3f, 0.7f), ScaleTo::create(0.1f, 1.0f), nullptr), food, false);
    }
}

void TileObstacleAnimation::trayAnimation(FoodTile* tile, engine::ActionManager* actionManager) {
    trayAnimation(tile, actionManager, 0.0f);
}

// Shows the food small, bursts stars over the tray and lets the food overshoot before it settles:
// scale 0.25, 0.6, 1.2, then 1. The whole takes 0.82 s after the delay. A tray without a food node
// is left alone.
void TileObstacleAnimation::trayAnimation(FoodTile* tile, engine::ActionManager* actionManager, float delay) {
    using namespace engine;
    RefPtr<Node> food(tile->getTile());
    if (!food) return;
    RefPtr<TileObstacleAnimation> self(this);
    RefPtr<FoodTile> tray(tile);
    // With a delay the food must not show before its time, so this becomes a step of the sequence;
    // without one it runs directly and the food is visible from the call on.
    auto open = [food]() {
        food->setScale(0.25f);
        food->setVisible(true);
    };
    std::vector<FiniteTimeAction*> steps;
    if (delay > 0.0f) {
        steps.push_back(DelayTime::create(delay));
        steps.push_back(CallFunc::create(open));
    } else {
        open();
    }
    auto* stars = CallFunc::create([self, tray]() { self->showStars(tray->getSprite()->getPosition()); });
    steps.insert(steps.end(),
                 {DelayTime::create(0.2f), stars, DelayTime::create(0.12f), ScaleTo::create(0.25f, 0.6f),
                  ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.1f, 1.0f)});
    actionManager->addAction(Sequence::create(steps), food.get(), false);
}

// Waits 0.4 s, then shows stars and posts the removal notification with the tile as its object.
// The sequence needs a node to run on: the food's parent, or the tile container when there is no
// food. With neither, nothing is posted.
void TileObstacleAnimation::boxAnimation(FoodTile* tile, engine::ActionManager* actionManager) {
    using namespace engine;
    Node* holder = tile->getTile() ? tile->getTile()->getParent() : tile->getTileContainer();
    if (!holder) return;
    RefPtr<TileObstacleAnimation> self(this);
    RefPtr<FoodTile> box(tile);
    auto* opened = CallFunc::create([self, box]() {
        self->showStars(box->getSprite()->getPosition());
        NotificationCenter::getInstance()->postNotification(board::eventNames().onEndAnimationRemove,
                                                            box.get());
    });
    actionManager->addAction(
        Sequence::create(DelayTime::create(0.4f), opened, DelayTime::create(0.4f), nullptr), holder, false);
}

// Unlike the others this works at once, with no action. The star position is shifted from the
// sprite towards the basket's middle: for a sprite at (200, 300) it is (240, 300) horizontally,
// (200, 260) vertically and (240, 260) for other kinds.
void TileObstacleAnimation::basketAnimation(ObstacleTile* tile, engine::ActionManager* actionManager) {
    engine::Vec2 centre = tile->getSprite()->getPosition();
    switch (tile->getStartKind()) {
        case board::kBasketHorizontal:
            centre += engine::Vec2(40.0f, 0.0f);
            break;
        case board::kBasketVertical:
            centre += engine::Vec2(0.0f, -40.0f);
            break;
        default:
            centre += engine::Vec2(40.0f, -40.0f);
            break;
    }
    showStars(centre);
    tile->consumeObstacle();
}

void TileObstacleAnimation::diceAnimation(ObstacleTile* tile, engine::ActionManager* actionManager,
                                          int newFood, int otherFood, std::function<void()> onEnd) {
    using namespace engine;
    // Stored first, because without a food node the finish below runs straight through and calls
    // it before this method returns.
    onEnd_ = std::move(onEnd);
    tile->diceObstacleStart();
    Node* food = tile->getTile();
    if (!food) {
        diceAnimationFinish(tile, actionManager, newFood);
        return;
    }
    RefPtr<TileObstacleAnimation> self(this);
    RefPtr<ObstacleTile> dice(tile);
    RefPtr<ActionManager> manager(actionManager);
    auto* change = CallFunc::create([self, dice, manager, newFood, otherFood]() {
        self->diceAnimationStart(dice.get(), manager.get(), newFood, otherFood);
    });
    // This opening bump lasts 0.38 s. With about 0.6 s of tumbling and a closing bump of 0.38 s,
    // the change takes some 1.36 s in all.
    actionManager->addAction(Sequence::create(ScaleTo::create(0.15f, 1.1f), ScaleTo::create(0.08f, 0.8f),
                                              DelayTime::create(0.15f), change, nullptr),
                             food, false);
}

// Tumbles the old food away while otherFood flashes by and newFood turns up in its place. The tile
// must have both a food node and a container here. The many actions on one node run side by side,
// each driving only position, rotation or scale.
void TileObstacleAnimation::diceAnimationStart(ObstacleTile* tile, engine::ActionManager* actionManager,
                                               int newFood, int otherFood) {
    using namespace engine;
    tile->diceObstacleChange();
    Node* food = tile->getTile();
    Node* container = tile->getTileContainer();
    // Kept for the finish, since the food is moved off its place below.
    foodPosition_ = food->getPosition();
    const Vec2 p = foodPosition_;
    dropDiceSprites();
    diceA_ = Sprite::createWithSpriteFrameName(FoodTile::getSprName(newFood));
    diceB_ = Sprite::createWithSpriteFrameName(FoodTile::getSprName(otherFood));
    container->addChild(diceA_.get(), 3);
    container->addChild(diceB_.get(), 3);
    // Zero height hides both sprites until their own scaling begins, at 0.25 s for the second and
    // about 0.33 s for the first.
    diceB_->setScale(0.8f, 0.0f);
    diceB_->setPosition(p + Vec2(0.0f, 35.0f));
    diceA_->setScale(0.8f, 0.0f);
    diceA_->setPosition(p + Vec2(30.0f, 10.0f));
    diceA_->setRotation(60.0f);
    const Vec2 aStart = diceA_->getPosition();

    // Builds a wait followed by one or two steps, so that each movement can be timed from the same
    // start.
    auto after = [](float wait, FiniteTimeAction* first, FiniteTimeAction* second = nullptr) {
        return second ? Sequence::create(DelayTime::create(wait), first, second, nullptr)
                      : Sequence::create(DelayTime::create(wait), first, nullptr);
    };
    actionManager->addAction(after(T / 2.5f, MoveTo::create(T / 4.16f, p + Vec2(10.0f, -20.0f)),
                                   MoveTo::create(T / 5.0f, p + Vec2(5.0f, -40.0f))),
                             food, false);
    actionManager->addAction(
        after(T / 2.5f, RotateTo::create(T / 2.5f, -60.0f), RotateTo::create(T / 5.5f, -130.0f)), food,
        false);
    // Narrows the old food to zero width by about 0.45 s, so it is gone before its rotation ends.
    actionManager->addAction(after(T / 1.66f, ScaleTo::create(T / 3.33f, 0.0f, 0.8f)), food, false);
    actionManager->addAction(after(T * 0.5f, MoveBy::create(T / 2.5f, Vec2(-35.0f, -35.0f))), diceB_.get(),
                             false);
    actionManager->addAction(
        after(T * 0.5f, RotateTo::create(T / 3.33f, -45.0f), RotateTo::create(T / 3.33f, 0.0f)), diceB_.get(),
        false);
    // The passing face opens to 0.6 and closes to zero width at about 0.49 s.
    actionManager->addAction(
        after(T * 0.5f, ScaleTo::create(T / 3.33f, 0.6f, 0.6f), ScaleTo::create(T / 5.33f, 0.0f, 0.6f)),
        diceB_.get(), false);
    // aStart is p + (30, 10), so the last move ends exactly at p. With rotation 0 and scale 0.8
    // the sprite then matches the pose the finish gives the real food, and the exchange does not
    // show.
    actionManager->addAction(after(T / 1.52f, MoveBy::create(T / 5.0f, Vec2(-15.0f, 5.0f)),
                                   MoveTo::create(T / 5.0f, aStart + Vec2(-30.0f, -10.0f))),
                             diceA_.get(), false);
    actionManager->addAction(
        after(T / 1.52f, RotateTo::create(T / 3.33f, -5.0f), RotateTo::create(T / 10.0f, 0.0f)), diceA_.get(),
        false);
    actionManager->addAction(
        after(T / 1.52f, ScaleTo::create(T / 6.33f, 0.6f, 0.6f), ScaleTo::create(T / 10.0f, 0.8f, 0.8f)),
        diceA_.get(), false);
    RefPtr<TileObstacleAnimation> self(this);
    RefPtr<ObstacleTile> dice(tile);
    RefPtr<ActionManager> manager(actionManager);
    // Fires at about 0.6 s, after the longest movement, the second sprite's rotation, has ended at
    // 0.55 s. A longer movement would be cut off by the finish.
    actionManager->addAction(after(T / 0.83f, CallFunc::create([self, dice, manager, newFood]() {
                                       self->diceAnimationFinish(dice.get(), manager.get(), newFood);
                                   })),
                             food, false);
}

void TileObstacleAnimation::diceAnimationFinish(ObstacleTile* tile, engine::ActionManager* actionManager,
                                                int newFood) {
    using namespace engine;
    dropDiceSprites();
    Node* food = tile->getTile();
    if (food) {
        // Leftover actions would go on changing the pose that is restored next.
        actionManager->removeAllActionsFromTarget(food);
        food->setPosition(foodPosition_);
        food->setScale(0.8f);
        food->setRotation(0.0f);
    }
    tile->setID(newFood);
    tile->getSprite()->setRotation(0.0f);
    tile->diceObstacleFinish();
    RefPtr<TileObstacleAnimation> self(this);
    RefPtr<ObstacleTile> dice(tile);
    auto* end = CallFunc::create([self, dice]() {
        self->showStars(dice->getSprite()->getPosition());
        // Taken out and cleared before the call, so the callback may start another dice and store
        // a new onEnd_ without it being wiped afterwards.
        auto onEnd = std::move(self->onEnd_);
        self->onEnd_ = nullptr;
        if (onEnd) onEnd();
    });
    if (!food) {
        // With no node to carry the bump, the end step runs now, so stars and callback still come.
        end->execute();
        return;
    }
    actionManager->addAction(Sequence::create(ScaleTo::create(0.15f, 1.1f), ScaleTo::create(0.08f, 0.8f),
                                              DelayTime::create(0.15f), end, nullptr),
                             food, false);
}
