/*
 * Plays the squash and the breathing of a selected tile, and undoes both. The animator keeps no
 * state of its own: the actions live in the manager passed in, so the removal needs the same
 * manager as the start.
 */
#include "game/board/TileSelectAnimation.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/board/FoodTile.h"

TileSelectAnimation* TileSelectAnimation::create() {
    auto* animation = new TileSelectAnimation();
    animation->autorelease();
    return animation;
}

void TileSelectAnimation::startAnimationSelected(FoodTile* tile, engine::ActionManager* actionManager) {
    using namespace engine;
    auto eased = [](float sx, float sy) { return EaseIn::create(ScaleTo::create(0.1f, sx, sy), 0.1f); };
    actionManager->addAction(
        Sequence::create(eased(0.9f, 1.4f), eased(1.2f, 1.0f), eased(1.0f, 1.0f), nullptr),
        tile->getTileAndCircle(), false);
    // The food is a different target from the squashed sprite, so both scalings run side by side.
    // The breathing repeats until removeActionsFromTile stops it.
    if (Node* food = tile->getTile()) {
        auto* breathe = Sequence::create(EaseIn::create(ScaleTo::create(1.2f, 1.0f, 1.2f), 1.2f),
                                         EaseIn::create(ScaleTo::create(1.2f, 1.0f, 1.0f), 1.2f), nullptr);
        actionManager->addAction(RepeatForever::create(breathe), food, false);
    }
}

void TileSelectAnimation::removeActionsFromTile(FoodTile* tile, engine::ActionManager* actionManager) {
    for (engine::Node* node : {static_cast<engine::Node*>(tile->getSprite()),
                               static_cast<engine::Node*>(tile->getTileAndCircle()), tile->getTile()}) {
        if (!node) continue;
        actionManager->removeAllActionsFromTarget(node);
        // Stopping an action leaves the scale wherever it had got to, so it is set back by hand.
        node->setScale(1.0f, 1.0f);
    }
}
