#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/ActionComposite.h"
#include "game/board/BoardDefs.h"

namespace engine {
class ActionManager;
class FiniteTimeAction;
class Node;
}  // namespace engine
class FoodTile;

// Takes tiles off the board: shrink, shrink with an effect, flight to a point, a combo's flight, the
// special-mix spin and the end-of-level fall-off. Each tile's end posts "onEndAnimationRemove" with
// the tile (the board takes it back); the counted kinds also announce when the last has ended.
class TileRemoveAnimation : public engine::Ref {
public:
    static TileRemoveAnimation* create();
    ~TileRemoveAnimation() override;

    // The key forms do nothing when the key is not in the map.
    void startRemoveTileAnimation(int key, float delay, BoardMap* map, engine::ActionManager* actionManager);
    void startRemoveTileAnimation(FoodTile* tile, float delay, BoardMap* map,
                                  engine::ActionManager* actionManager);
    // z -1: the layer's default order.
    void startRemoveTileAnimationAnim(int key, float delay, BoardMap* map,
                                      engine::ActionManager* actionManager, const std::string& effectName,
                                      float effectScale, engine::Node* layer, int z);
    void startRemoveTileAnimationTarget(int key, float x, float y, float delay, BoardMap* map,
                                        engine::ActionManager* actionManager);
    void startRemoveTileAnimationTarget(FoodTile* tile, float x, float y, float delay, BoardMap* map,
                                        engine::ActionManager* actionManager);
    void startRemoveComboAnimationTarget(FoodTile* combo, float x, float y, float delay, BoardMap* map,
                                         engine::ActionManager* actionManager);
    void startRemoveBoosterMix(FoodTile* tile, float delay, engine::ActionManager* actionManager);
    void startRemoveTileFinishAnimation(FoodTile* tile, float delay, engine::ActionManager* actionManager);
    void startRemoveBlenderFinishAnimation(engine::Node* node, float delay,
                                           engine::ActionManager* actionManager);
    // Pending removals back to 0.
    void reset() { pending_ = 0; }
    int getPending() const { return pending_; }
    int getPendingComboFlights() const { return comboFlights_; }

    static constexpr float kFlightTime = 0.3f;
    static constexpr float kRemoveTime = 0.25f;

private:
    TileRemoveAnimation() = default;

    // The ends: A counted removal, B effect removal, C combo flight, D special-mix spin, E fall-off.
    void onEndAnimationTileRemove(FoodTile* tile);
    void onSendEndAnimationRemove(FoodTile* tile);
    void onEndAnimationComboRemove(FoodTile* combo);
    void onEndAnimationTileRemoveBossterMix(FoodTile* tile);
    void onEndAnimationTileFinish(FoodTile* tile);
    void run(FoodTile* tile, float delay, engine::ActionManager* actionManager, engine::ActionList steps,
             void (TileRemoveAnimation::*end)(FoodTile*));
    static engine::FiniteTimeAction* fallOff(float delay);

    int pending_ = 0;
    int comboFlights_ = 0;
    // Effects still playing, one reference each.
    std::vector<engine::Node*> effects_;
};
