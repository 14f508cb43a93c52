#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
class Sprite;
}  // namespace engine
class FoodTile;
class ObstacleTile;

// How obstacles give way: packed food unwraps, a tray opens, a box opens and leaves, a basket
// empties, a dice rolls through two foods. A dice roll keeps its state, so each dice gets an
// animator of its own.
class TileObstacleAnimation : public engine::Ref {
public:
    // `layer` takes the star effects (the tiles layer).
    static TileObstacleAnimation* create(engine::Node* layer);
    ~TileObstacleAnimation() override;

    void packedAnimation(FoodTile* tile, engine::ActionManager* actionManager);
    void trayAnimation(FoodTile* tile, engine::ActionManager* actionManager);
    // The same after `delay` seconds.
    void trayAnimation(FoodTile* tile, engine::ActionManager* actionManager, float delay);
    // Posts "onEndAnimationRemove" with the box when it has opened.
    void boxAnimation(FoodTile* tile, engine::ActionManager* actionManager);
    // Stars at the basket's centre; the basket is consumed.
    void basketAnimation(ObstacleTile* tile, engine::ActionManager* actionManager);
    // Rolls the dice through `otherFood` and leaves it on `newFood`, then calls `onEnd`.
    void diceAnimation(ObstacleTile* tile, engine::ActionManager* actionManager, int newFood, int otherFood,
                       std::function<void()> onEnd);

private:
    explicit TileObstacleAnimation(engine::Node* layer) : layer_(layer) {}

    void diceAnimationStart(ObstacleTile* tile, engine::ActionManager* actionManager, int newFood,
                            int otherFood);
    void diceAnimationFinish(ObstacleTile* tile, engine::ActionManager* actionManager, int newFood);
    void showStars(const engine::Vec2& position);
    void dropDiceSprites();

    // The board's tiles layer (borrowed).
    engine::Node* layer_;
    engine::RefPtr<engine::Sprite> diceA_;
    engine::RefPtr<engine::Sprite> diceB_;
    engine::Vec2 foodPosition_;
    std::function<void()> onEnd_;
};
