#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/board/BoardContext.h"
#include "game/board/BoardDefs.h"
#include "game/board/ChainTile.h"
#include "game/board/DepthManager.h"
#include "game/board/TileRegistry.h"
#include "game/data/FObject.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class Node;
}  // namespace engine
class BehaviourMain;
class Blender;
class FactoryTile;
class HandlingChain;
class HintTiles;
class KitchenFever;
class LevelXMLReader;
class MoneyEffects;
class SwapTiles;
class TileNewAnimation;
class TileRemoveAnimation;
class TileRottenAnimation;

// The level's board. Built from the level file on a node of the level's layout, it owns the board
// map and every board service, sweeps the tiles in at the start, keeps the input lock and answers
// the notifications that drive a move.
class FoodBoard : public FObject {
public:
    static FoodBoard* createWithUI(engine::Node* boardNode, engine::Node* sceneLayer,
                                   engine::Node* clipsContainer);
    ~FoodBoard() override;

    bool initWithUI(engine::Node* boardNode, engine::Node* sceneLayer, engine::Node* clipsContainer);
    // Every frame while the level runs: the board's clock, money, kitchen fever, the move, the rot.
    void update(float dt) override;

    BoardMap* getMap() { return &map_; }
    HandlingChain* getHandling() const { return handling_; }
    HintTiles* getHints() const { return hints_; }
    FactoryTile* getFactory() const { return factory_; }
    TileRegistry* getTileRegistry() { return &tiles_; }
    BehaviourMain* getCurrentBehaviour() const { return behaviour_; }
    engine::Node* getTilesLayer() const { return tilesLayer_; }
    engine::Node* getCellsLayer() const { return cellsLayer_; }
    engine::Node* getEmptyCellsLayer() const { return emptyCellsLayer_; }
    engine::Node* getEffectsLayer() const { return effectsLayer_; }
    const std::vector<Blender*>& getBlenders() const { return blenders_; }
    const Chain& getLastChain() const { return lastChain_; }
    void setClipsContainer(engine::Node* container) { clipsContainer_ = container; }
    bool isDeactivated() const { return deactivated_; }
    bool isFirstActivation() const { return firstActivation_; }

    // The lock: "activateBoard", "disableBoard" and a plain unlock.
    void activateBoard(engine::Ref* sender);
    void deactivateBoard(engine::Ref* sender);
    void onUnlockBoard(engine::Ref* sender);

    // Writes "::::: No more moves ::::" when the board holds no combo and no group of three.
    void checkHasMoreMove();
    // The behaviour for a chain's combo mask (retained for the caller).
    BehaviourMain* getBehaviour(int mask);

    // Board services for the level.
    bool canapplyBoosterMix() const;
    void applyBoosterMix();
    int checkCombos() const;
    void activeBlender(engine::EventCustom* event);
    // The won level's end: once the last move is at rest, the fever's turn (none yet with moves left
    // below level 4), then every tile falls away and "levelComplete" follows 1.32 s later. Turning
    // ice creams and firing the combos left come with the combo behaviours.
    void onStartClearCombos();
    bool isClearingForEnd() const { return clearPending_ || clearing_; }
    void onUpdateCreateFottenTile(float dt);

    const std::string iceCreamName = "iceCream";

private:
    FoodBoard() = default;

    void buildCells(const LevelXMLReader& level, std::vector<int>& emptyCells);
    void buildTiles(const LevelXMLReader& level);
    void presetLevelEight();
    void registerObservers(engine::Node* sceneLayer);
    void startAnimationMap();
    // A tile that left the board goes back to its pool, or is let go.
    void returnTile(FoodTile* tile);
    void stopTileActions(FoodTile* tile);

    void onMatchTiles(engine::Ref* sender);
    void onTouchFirstTile(engine::Ref* sender);
    void onMatchWrong(engine::Ref* sender);
    void onExecuteBehaviourKitchen(engine::Ref* sender);
    void onEndKitchenFever(engine::Ref* sender);
    void onEndAnimationTileRemove(engine::Ref* object);
    void onEndAllAnimationFinish(engine::Ref* sender);
    void onTransformIceCream();
    void onCheckKitchenFever();
    void onFinishTilesAnimation();
    void after(float delay, const std::function<void()>& step);
    void onEvent(engine::EventCustom* event);

    Chain lastChain_;
    DepthManager depth_;
    TileRegistry tiles_;
    BoardMap map_;
    engine::Node* boardNode_ = nullptr;
    engine::Node* tilesLayer_ = nullptr;
    engine::Node* cellsLayer_ = nullptr;
    engine::Node* effectsLayer_ = nullptr;
    engine::Node* clipsContainer_ = nullptr;
    engine::Node* emptyCellsLayer_ = nullptr;
    FactoryTile* factory_ = nullptr;
    HintTiles* hints_ = nullptr;
    BehaviourMain* behaviour_ = nullptr;
    SwapTiles* swap_ = nullptr;
    HandlingChain* handling_ = nullptr;
    TileNewAnimation* newAnimation_ = nullptr;
    bool firstActivation_ = true;
    bool deactivated_ = false;
    TileRemoveAnimation* removeAnimation_ = nullptr;
    TileRottenAnimation* rottenAnimation_ = nullptr;
    MoneyEffects* moneyEffects_ = nullptr;
    KitchenFever* kitchenFever_ = nullptr;
    std::vector<Blender*> blenders_;
    float rottenTimer_ = 0.0f;
    // The won level's end waits for the last move to come to rest.
    bool clearPending_ = false;
    bool clearing_ = false;
    std::vector<engine::EventListenerCustom*> listeners_;
    BoardContext context_;
};
