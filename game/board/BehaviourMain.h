#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardContext.h"
#include "game/board/ChainTile.h"
#include "game/board/ColumnGroups.h"
#include "game/board/FoodCounter.h"
#include "game/content/GameXMLReader.h"
#include "game/events/CustomListeners.h"

namespace engine {
class EventCustom;
class Scheduler;
class Node;
}  // namespace engine
class ComboTile;
class FObject;
class LevelXMLReader;
class FoodTile;
class TileFallAnimation;
class TileNewAnimation;
class TileObstacleAnimation;
class TileRemoveAnimation;

// Resolves a plain move: removes the chain's tiles and counts their foods, creates the combo a long
// chain earns, opens trays and cures rot next to the chain, rolls the dice and reports the move; then
// cycle after cycle tiles fall one row, chocolate drops into blenders and the top row is refilled,
// until nothing moves. Then the no-move guarantee runs and the board is unlocked. Combo moves and
// kitchen fever derive from it.
class BehaviourMain : public engine::Ref {
public:
    explicit BehaviourMain(const BoardContext& context);
    ~BehaviourMain() override;

    virtual void update(float dt);
    virtual void onEvent(engine::EventCustom* event);
    virtual void processRemoveTiles();
    virtual void processMoveDownIngredients();
    virtual void processMoveDownTiles();
    virtual void processCreateTiles();
    virtual void processCreateCombos();
    virtual void processSendEventMoveDone();
    virtual void processChangeDices();

    void run(const Chain& chain);
    // `run` as an action callback.
    void executeChain(engine::Node* sender, const Chain& chain);

    // What the refill deals for a roll of 0 to 99: an obstacle kind that falls (box, packed food,
    // dice), kPlain for food or kRefillChocolate. Obstacles take the rolls up to their total (a
    // tray's go to food), chocolate the next rolls up to its own threshold while the level's limit
    // allows.
    static constexpr int kRefillChocolate = -1;
    static int refillChoice(const LevelXMLReader& level, int roll, int chocolateDealt);

    // Whether the caller shall remove the tile at `key` as a plain one; obstacles act by kind.
    bool removeTileWithIndex(int key, float delay, const std::string& origin);
    bool removeTileWithIndex(int key, const std::string& origin);
    // After a basket part was hit: empties a complete basket, else makes it boink.
    void checkBasketTiles(FoodTile* tile, int key, float delay, const std::string& origin);
    // The keys by column, then row, both ascending.
    static ColumnGroups getMapBidimentional(const std::vector<int>& keys);
    // The record of `id` in the level's combo list; false (and id -1) when it has none.
    bool assignComboDataById(combo& record, int id) const;
    // The combo this chain creates, -1 for none.
    int checkIfCreateCombo() const;
    void showMoneyFx(bool addMoney, float delay, float x, float y);
    // A cleared tile's money text at its cell after `delay`; a rotten tile pays nothing.
    void payForTile(FoodTile* tile, float delay);
    // One fall-and-refill cycle.
    void onCheckAllProcess();
    // Unlocks the board once the move and everything it waits for are done.
    void checkActiveBoard();

    // The board lets go of the behaviour: it stops listening and acts no more on the board, whoever
    // still holds it; what it still shows plays out.
    void detach();
    // Nothing it started still plays (combos disappearing, flights, blasts): a behaviour replaced by
    // the next chain is let go once it has played out.
    virtual bool isPlayedOut() const;

    // A combo leaves the board for a blast or a behaviour: the board's reference on the combo tile
    // (or the basket's on the combo it holds, which lets go of it) goes to the caller. A combo tile
    // stays in the map until its key is cleared. Null when the tile holds no combo.
    engine::RefPtr<ComboTile> takeCombo(FoodTile* chainTile);

    // Between the start of `run` and the "activateBoard" that ends it.
    bool isResolving() const { return started_ && !activated_; }
    bool isFinished() const { return finished_; }
    float getDelayAccumulator() const { return accumulator_; }
    const FoodCounter& getCounter() const { return counter_; }
    // The blasts count into the behaviour's counter.
    FoodCounter& getFoodCounter() { return counter_; }
    const BoardContext& getContext() const { return ctx_; }
    const Chain& getChain() const { return chain_; }

    const std::string fromCombo = "fromCombo";

    static constexpr float kStepDelay = 0.26f;
    static constexpr int kFallDone = 1;
    static constexpr int kRefillDone = 2;
    static constexpr int kExpected = 3;

protected:
    // Neighbour effects: trays next to the chain open, rot next to it is cured.
    void processAnalizeAdyacents();
    void onFinishMove();
    void onFinishDiceAnimation();
    void onFinishBlenderAnimation(FoodTile* tile, int column);
    // A cycle's bit arrived (from an animator or a step with nothing to animate).
    void receive(int bit);
    // Places a new tile's sprite at its cell in the tiles layer with the next normal depth.
    void placeTile(FoodTile* tile, int key);
    FoodTile* tileAt(int key) const { return map_->tileAt(key); }
    // `products` (the level's) without the first chocolate entry.
    static std::vector<int> dealtProducts(std::vector<int> products);
    static std::vector<int> allProducts();

    // Borrowed from the board (`map_` is its map).
    BoardContext ctx_;
    BoardMap* map_;
    Chain chain_;
    FoodCounter counter_;
    engine::RefPtr<TileFallAnimation> fall_;
    engine::RefPtr<TileRemoveAnimation> remove_;
    engine::RefPtr<TileNewAnimation> new_;
    engine::RefPtr<TileObstacleAnimation> obstacle_;
    // Child game objects (blasts), one reference each; released once finished.
    std::vector<FObject*> children_;
    // Nodes to take off their parents at the next update (one reference each).
    std::vector<engine::Node*> removals_;
    int lastKey_ = -1;
    bool lastPacked_ = false;
    bool lastRotten_ = false;
    int received_ = 0;
    float accumulator_ = 0.0f;
    bool moved_ = false;
    bool finished_ = false;
    int pendingDice_ = 0;
    int pendingDrops_ = 0;
    // The level whose combos a chain can make (read once: the game settings hold them).
    int comboLevel_ = 0;
    // The level's products, all and as dealt (read once per move).
    std::vector<int> products_;
    std::vector<int> dealt_;

private:
    void onEndAllAnimationFall(engine::EventCustom* event);
    void onEndAnimationCreateTiles(engine::EventCustom* event);
    void deferNextCycle();

    // Kept for the destructor: a behaviour held by a pending callback may outlive its board.
    engine::RefPtr<engine::Scheduler> scheduler_;
    // The fall's and the refill's ends; cleared when detached.
    gameUtils::CustomListeners listeners_;
    bool started_ = false;
    bool detached_ = false;
    bool waiting_ = false;
    bool activated_ = false;
};
