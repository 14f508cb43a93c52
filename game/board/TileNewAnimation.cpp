/*
 * Animates tiles entering the board, either dropping in as refills or spinning in at the level
 * start. Both kinds raise the same pending_ count when started and lower it in
 * onEndAnimationTileNew, where the last one to end sends the events. The callbacks hold a
 * reference to this object, so it lives until its animations are over.
 */
#include "game/board/TileNewAnimation.h"
#include "game/content/ResourcePaths.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/data/GameManager.h"

TileNewAnimation* TileNewAnimation::create(engine::Node* layer) {
    auto* animation = new TileNewAnimation(layer);
    animation->autorelease();
    return animation;
}

void TileNewAnimation::startNewTileAnimation(engine::Node* sprite, const std::vector<engine::Node*>& assets,
                                             float delay, engine::ActionManager* actionManager) {
    using namespace engine;
    ++pending_;
    // The sprite must already stand at its final place: it is lifted by 100 here and the drop
    // brings it down by the same amount.
    sprite->setPositionY(sprite->getPositionY() + 100.0f);
    // T scales every step. The shares 0.15, 0.35, 0.17, 0.17 and 0.16 add up to 1, so a tile is
    // done T, or 0.15 s, after its delay.
    const float wait = delay + 0.15f * T;
    auto* fadeIn = Sequence::create(DelayTime::create(wait), FadeIn::create(0.65f * T), nullptr);
    RefPtr<TileNewAnimation> self(this);
    auto* drop =
        Sequence::create(DelayTime::create(wait), MoveBy::create(0.35f * T, Vec2(0.0f, -100.0f)),
                         ScaleTo::create(0.17f * T, 1.0f, 0.8f), ScaleTo::create(0.17f * T, 1.0f, 1.2f),
                         ScaleTo::create(0.16f * T, 1.0f, 1.0f),
                         CallFunc::create([self]() { self->onEndAnimationTileNew(false); }), nullptr);
    for (Node* asset : assets) {
        asset->setOpacity(0);
        // An action instance follows a single target, so each asset gets a clone and the original
        // goes to the sprite.
        actionManager->addAction(fadeIn->clone(), asset, false);
    }
    actionManager->addAction(Spawn::create(fadeIn, drop, nullptr), sprite, false);
}

void TileNewAnimation::startAppearTileAnimation(engine::Node* sprite, float delay,
                                                engine::ActionManager* actionManager) {
    using namespace engine;
    ++pending_;
    RefPtr<TileNewAnimation> self(this);
    RefPtr<Node> target(sprite);
    // Runs when the delay is over, so the stars appear as this tile begins to spin. The flag is
    // never reset, which gives one sound per object however many tiles sweep in.
    auto* effect = CallFunc::create([self, target]() {
        if (self->layer_) {
            Node* stars = boardcontent::createParticle("fx/tileAppear_star.plist");
            stars->setPosition(target->getPosition());
            self->layer_->addChild(stars, 1000);
        }
        if (!self->soundPlayed_) {
            self->soundPlayed_ = true;
            boardcontent::playEffect(resourcePath(res::LEVEL_START));
        }
    });
    // The two full turns take 0.6 s but the scaling 1 s, so the tile ends at delay + 1 s.
    auto* spin = Spawn::create(
        Sequence::create(RotateBy::create(0.3f, 360.0f), RotateBy::create(0.3f, 360.0f), nullptr),
        Sequence::create(ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f), nullptr), nullptr);
    actionManager->addAction(
        Sequence::create(DelayTime::create(delay), effect, spin,
                         CallFunc::create([self]() { self->onEndAnimationTileNew(true); }), nullptr),
        sprite, false);
}

void TileNewAnimation::onEndAnimationTileNew(bool activate) {
    engine::RefPtr<TileNewAnimation> keep(this);
    // The flag of the last animation to end decides about the second notification. A call with
    // nothing pending gives -1, passes, and still dispatches.
    if (--pending_ > 0) return;
    // Zero before the dispatch, so animations started by a listener are counted from a clean
    // state.
    pending_ = 0;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        board::eventNames().onEndAnimationCreateTiles);
    if (activate) {
        engine::NotificationCenter::getInstance()->postNotification(
            managers::GameManager::getInstance()->names.activateBoard);
    }
}
