#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardDefs.h"
#include "game/board/ChainTile.h"
#include "game/board/DepthManager.h"
#include "game/board/TileRegistry.h"
#include "game/content/GameXMLReader.h"
#include "game/data/FObject.h"
#include "game/events/CustomListeners.h"

namespace engine {
class EventCustom;
class Node;
}  // namespace engine
class BehaviourMain;
class Blender;
class ComboTile;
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
    HandlingChain* getHandling() const { return handling_.get(); }
    HintTiles* getHints() const { return hints_.get(); }
    FactoryTile* getFactory() const { return factory_.get(); }
    TileRegistry* getTileRegistry() { return &tiles_; }
    BehaviourMain* getCurrentBehaviour() const { return behaviour_.get(); }
    // Earlier moves whose effects still play.
    size_t getRetiredBehaviours() const { return retired_.size(); }
    engine::Node* getTilesLayer() const { return tilesLayer_.get(); }
    engine::Node* getCellsLayer() const { return cellsLayer_.get(); }
    engine::Node* getEmptyCellsLayer() const { return emptyCellsLayer_.get(); }
    engine::Node* getEffectsLayer() const { return effectsLayer_.get(); }
    const std::vector<engine::RefPtr<Blender>>& getBlenders() const { return blenders_; }
    const Chain& getLastChain() const { return lastChain_; }
    void setClipsContainer(engine::Node* container) { clipsContainer_ = container; }
    bool isDeactivated() const { return deactivated_; }
    bool isFirstActivation() const { return firstActivation_; }

    // The lock: "activateBoard", "disableBoard" and a plain unlock.
    void activateBoard(engine::Ref* sender);
    void deactivateBoard(engine::Ref* sender);
    void onUnlockBoard(engine::Ref* sender);

    // A board at rest with no combo that can fire and no group of three (the guarantee could not make one:
    // fewer than three matchable tiles touch) writes "::::: No more moves ::::" and dispatches
    // "noMoreMoves" for the level scene, which ends the level.
    void checkHasMoreMove();
    // A new behaviour for a chain's combo mask.
    engine::RefPtr<BehaviourMain> getBehaviour(int mask);
    // What the behaviours borrow: the map, the layers, the clock and the services.
    BoardContext context();

    // Board services for the level.
    bool canapplyBoosterMix() const;
    // The special mix: up to three plain tiles turn into combos drawn by the level's weights; the
    // input is locked for 1.6 s.
    void applyBoosterMix();
    // The record a special-mix roll of 0 to 99 gives: the first whose running total of weights is
    // above the roll, the last for a roll at or above the total; null for an empty list.
    static const combo* comboForRoll(const std::vector<combo>& list, int roll);
    void onStartComboAnimation(ComboTile* combo, const std::string& name);
    void onRemoveFxArmature(engine::Node* armature);
    int checkCombos() const;
    void activeBlender(engine::EventCustom* event);
    // The won level's end: once the last move is at rest, ice creams turn into another combo, every
    // combo fires, kitchen fever turns the moves left into combos (from level 4), then every tile
    // falls away and "levelComplete" follows 1.32 s later; with orders still open, "gameManagerEnd".
    void onStartClearCombos();
    bool isClearingForEnd() const { return clearPending_ || clearing_; }
    KitchenFever* getKitchenFever() const { return kitchenFever_.get(); }
    // The rot's clock: in a level with rotten food, a tile next to a rotten one turns rotten every
    // "rottenTimeExpantion" seconds while the board is unlocked and no chain is drawn.
    void onUpdateCreateFottenTile(float dt);
    // Whether rot may spread onto the tile: plain food or a basket part, not selected, spent,
    // rotten, a combo or chocolate.
    static bool canTurnRotten(FoodTile* tile);

    const std::string iceCreamName = "iceCream";

private:
    FoodBoard();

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
    // The turned ice cream has gone: it leaves the tiles layer and the board's children.
    static void onAnimationIceCreamComboComplete(ComboTile* iceCream);
    void onFirstExecuteAllCombos();
    void onCheckKitchenFever();
    void onFinishTilesAnimation();
    // A new combo of `record` in the tiles layer at `key`, owned by the board (not yet in the map).
    ComboTile* makeCombo(const combo& record, int key);
    // The tile to rot now, null for none.
    FoodTile* pickRottenTile();
    void after(float delay, const std::function<void()>& step);
    // Advances the replaced behaviours and lets go of those that have played out.
    void updateRetired(float dt);
    void onEvent(engine::EventCustom* event);

    // Owned parts, declared so that they go in the reverse order: the behaviour first, the money
    // effects last.
    engine::RefPtr<MoneyEffects> moneyEffects_;
    engine::RefPtr<KitchenFever> kitchenFever_;
    engine::RefPtr<FactoryTile> factory_;
    TileRegistry tiles_;
    BoardMap map_;
    Chain lastChain_;
    DepthManager depth_;
    engine::RefPtr<engine::Node> effectsLayer_;
    engine::RefPtr<engine::Node> tilesLayer_;
    engine::RefPtr<engine::Node> emptyCellsLayer_;
    engine::RefPtr<engine::Node> cellsLayer_;
    std::vector<engine::RefPtr<Blender>> blenders_;
    engine::RefPtr<HintTiles> hints_;
    engine::RefPtr<SwapTiles> swap_;
    engine::RefPtr<HandlingChain> handling_;
    engine::RefPtr<TileRottenAnimation> rottenAnimation_;
    engine::RefPtr<TileRemoveAnimation> removeAnimation_;
    engine::RefPtr<TileNewAnimation> newAnimation_;
    engine::RefPtr<BehaviourMain> behaviour_;
    // Behaviours replaced by a later chain whose effects still play; let go once played out.
    std::vector<engine::RefPtr<BehaviourMain>> retired_;
    // Borrowed from the level's layout (it outlives the board).
    engine::Node* boardNode_ = nullptr;
    engine::Node* clipsContainer_ = nullptr;
    bool firstActivation_ = true;
    bool deactivated_ = false;
    float rottenTimer_ = 0.0f;
    // The rot's search buffers, kept between spreads.
    std::vector<int> rottenKeys_;
    std::vector<int> rotCandidates_;
    // The won level's end waits for the last move to come to rest.
    bool clearPending_ = false;
    bool clearing_ = false;
    // What the "activateBoard" at the end of a firing of every combo leads to during the level's end.
    enum class EndStep { NONE, CHECK_KITCHEN_FEVER };
    EndStep endStep_ = EndStep::NONE;
    bool rotOffLogged_ = false;
    gameUtils::CustomListeners listeners_;
};
