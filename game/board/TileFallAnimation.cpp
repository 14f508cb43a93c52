/*
 * Moves board tiles downwards: ordinary tiles fall one row per call, an ingredient slides several
 * rows and fades. For a fall the map entry moves at once while the sprite is still travelling, so
 * a later call in the same sweep already sees the vacated key. pending_ counts the falls under
 * way, and the landing that brings it to zero dispatches the end event. Ingredient moves stay out
 * of that count and report through their own callback.
 */
#include "game/board/TileFallAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardEventNames.h"
#include "game/board/FoodTile.h"
#include "game/board/TileRottenAnimation.h"

TileFallAnimation* TileFallAnimation::create() {
    auto* animation = new TileFallAnimation();
    animation->autorelease();
    return animation;
}

bool TileFallAnimation::moveTileDown(int column, int row, float delay, BoardMap* map, std::uint64_t holes,
                                     engine::ActionManager* actionManager) {
    using namespace engine;
    const int key = board::keyOf(row, column);
    // Row 0 has nothing below it. For row 2, column 3 the key is 19, and the possible targets are
    // 11, then 12, then 10.
    FoodTile* tile = row == 0 ? nullptr : map->tileAt(key);
    if (!tile) return false;
    // Most tiles have no hole below: that is looked at before what the tile is.
    const int target = fallTarget(key, map->keyMask(), holes);
    if (target < 0) return false;
    if (!tile->canFall()) return false;
    Sprite* sprite = tile->getSprite();
    // Ends a landing bounce left from the previous row. The previous fall itself must have landed,
    // because its callback is what lowers pending_.
    actionManager->removeAllActionsFromTarget(sprite);
    RefPtr<TileFallAnimation> self(this);
    // Holds the tile through the map change below and until the landing callback has run.
    RefPtr<FoodTile> falling(tile);
    RefPtr<ActionManager> manager(actionManager);
    ActionList steps;
    steps.reserve(3);
    if (delay > 0.0f) steps.push_back(DelayTime::create(delay));
    steps.push_back(MoveTo::create(kFallTime, board::cellCenter(target)));
    steps.push_back(CallFunc::create(
        [self, falling, manager]() { self->onEndAnimationFall(falling.get(), manager.get()); }));
    actionManager->addAction(Sequence::createWithList(std::move(steps)), sprite, false);
    ++pending_;
    // The tile's entry moves to its new key (the target is a hole).
    map->erase(key);
    map->emplace(target, tile);
    return true;
}

void TileFallAnimation::onEndAnimationFall(FoodTile* tile, engine::ActionManager* actionManager) {
    using namespace engine;
    // A listener of the event below may let go of this object, so it is held until the method
    // returns.
    RefPtr<TileFallAnimation> keep(this);
    --pending_;
    Sprite* sprite = tile->getSprite();
    // The bounce takes 0.17 s and is not waited for: the end event can go out while it has just
    // begun, and a next fall may cut it short.
    actionManager->addAction(
        Sequence::create(DelayTime::create(0.02f), ScaleTo::create(kFallTime * 0.4f, 1.0f, 0.8f),
                         ScaleTo::create(kFallTime * 0.4f, 1.0f, 1.2f),
                         ScaleTo::create(kFallTime * 0.2f, 1.0f, 1.0f), nullptr),
        sprite, false);
    if (tile->isRotten()) {
        RefPtr<TileRottenAnimation> rotten(TileRottenAnimation::create(nullptr));
        rotten->startIdleAnimation(tile, 0.0f, actionManager);
    }
    if (pending_ == 0) {
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            board::eventNames().onEndAllAnimationFall, tile);
    }
}

bool TileFallAnimation::moveTileIngredient(FoodTile* tile, int fromRow, int toRow, float delay, BoardMap* map,
                                           engine::ActionManager* actionManager,
                                           std::function<void()> callback) {
    using namespace engine;
    Sprite* sprite = tile->getSprite();
    // Each row takes 0.1 s, so fromRow must lie above toRow for a positive time.
    const float slide = static_cast<float>(fromRow - toRow) * 0.1f;
    auto* hop = Spawn::create(
        MoveBy::create(0.3f, Vec2(0.0f, 35.0f)),
        Sequence::create(ScaleTo::create(0.15f, 1.0f, 1.5f), ScaleTo::create(0.15f, 1.0f, 1.0f), nullptr),
        nullptr);
    auto* drop =
        Spawn::create(ScaleTo::create(0.2f, 0.8f, 1.5f),
                      MoveTo::create(slide, Vec2(sprite->getPositionX(), getCoordPositionY(toRow))), nullptr);
    actionManager->addAction(Sequence::create(DelayTime::create(std::max(delay, 0.0f)), hop, drop, nullptr),
                             sprite, false);
    if (Node* food = tile->getTile()) {
        RefPtr<TileFallAnimation> self(this);
        // The callback is moved away only in this branch; the one without a food node still has it
        // and calls it at once, before the slide has played.
        auto* done = CallFunc::create([self, callback = std::move(callback)]() {
            if (callback) callback();
        });
        // The fade starts 0.08 s before the slide ends. From row 5 to row 1 without delay: hop
        // until 0.3, slide until 0.7, fade from 0.62 to 0.82, then the callback.
        const float fadeAt = std::max(delay + 0.3f + slide - 0.08f, 0.0f);
        actionManager->addAction(
            Sequence::create(DelayTime::create(fadeAt), FadeOut::create(0.2f), done, nullptr), food, false);
    } else if (callback) {
        callback();
    }
    return true;
}
