#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardDefs.h"
#include "game/board/ChainTile.h"
#include "game/events/CustomListeners.h"

namespace engine {
class ActionManager;
class EventListenerTouchOneByOne;
class Node;
}  // namespace engine
class DepthManager;
class FoodTile;
class TileRegistry;
class TileSelectAnimation;

// Turns touches on the board into a chain: a press on a tile that may start one, a drag across
// neighbouring tiles that may join it, cutting back when the finger returns; on release the chain is
// dispatched as a move ("onMatchTiles") or dropped ("onMatchWrong"). It shows the selection, the
// connectors and a bubble counting the chain, honours the tutorials' cell restrictions, places an
// armed power-up on a tapped tile, and carries the board's input lock counter.
class HandlingChain : public engine::Ref {
public:
    // Why the chain would not take a cell, or why a release would drop it. The touch entry points
    // decide by these same answers, so whoever drives the board can say why a chain was refused.
    enum class Refusal {
        NONE,
        // No tile in the cell.
        HOLE,
        // Outside the cells a tutorial step allows, or out of their order.
        NOT_ALLOWED,
        // A tile no chain takes: chocolate, an enigma tray, an empty or a void cell, a spent basket part.
        UNSELECTABLE,
        // A tile that may only join a chain: a food box.
        CANNOT_START,
        // Food of another kind than the chain's.
        OTHER_FOOD,
        // A combo or a box the mixing rules keep out of this chain.
        MIXING,
        // None of the chain's cells is one of the eight around it.
        NOT_NEIGHBOUR,
        // Fewer than three food tiles and no combo.
        TOO_SHORT,
        // An ice cream with no food or box beside it.
        NEEDS_FOOD,
        // A tutorial's chain not yet complete.
        INCOMPLETE,
        // Any other mix the release drops.
        NOT_A_MOVE,
    };

    static HandlingChain* create(BoardMap* map, engine::Node* tilesLayer, engine::Node* clipsContainer);
    ~HandlingChain() override;

    void setDepthManager(DepthManager* depth) { depth_ = depth; }
    void setTileRegistry(TileRegistry* tiles) { tiles_ = tiles; }
    // Advances the selection animations.
    void update(float dt);
    void setEnabled(bool enabled);
    bool isEnabled() const;
    // The board's input lock: one more lock; input off unless the counter was negative.
    void lock();
    // One unlock: at 1 or less the counter becomes 0 and input turns on; else it goes down by one.
    void unlock();
    int getLockCounter() const { return lockCounter_; }
    // Arms a combo id for the next tap (-1 disarms).
    void setPowerUp(int id) { powerUp_ = id; }
    int getPowerUp() const { return powerUp_; }
    // Only these keys can be touched (in this order when `ordered`); an empty list lifts it.
    void setIndexesCanMatch(const std::vector<int>& keys, bool ordered);
    // The keys a tutorial allows now (empty: every cell), and whether in their order.
    const std::vector<int>& getIndexesCanMatch() const { return allowedKeys_; }
    bool isOrderedMatch() const { return ordered_; }
    // A copy of the chain (the board takes it while "onMatchTiles" is posted).
    Chain getChainTiles() const { return chain_; }
    int getComboMask() const { return comboMask_; }
    // The live chain.
    const Chain& getChain() const { return chain_; }
    bool isSelecting() const { return selecting_; }
    void onDesactiveApp();
    void onActiveApp() {}

    // Touch entry points, with points in the tiles layer's space shifted by half a cell (a cell's
    // centre is at (column * 77 + 38.5, row * 76 + 38)).
    void onBeganSelecting(float x, float y);
    void onMoveSelecting(float x, float y);
    void onEndSelecting();
    // Whether a tile may join the live chain by the mixing rules of combos, food and boxes.
    bool isAllowMatch(FoodTile* tile) const;
    // Whether the tile in `key` may start a chain.
    Refusal startRefusal(int key) const;
    // Whether the tile in `key` (not in the chain) may join the live chain; when it may, `anchor`
    // gets the index of the chain's last element beside it, which the tile joins after.
    Refusal joinRefusal(int key, size_t* anchor = nullptr) const;
    // Whether releasing now dispatches the live chain.
    Refusal releaseRefusal() const;
    // The eight neighbours: row and column each differ by at most one.
    static bool isValidAdjacent(int row, int column, int otherRow, int otherColumn);
    engine::Node* getBubble() const { return bubble_.get(); }
    engine::Node* getBubbleLabel() const { return bubbleLabel_.get(); }

private:
    HandlingChain(BoardMap* map, engine::Node* tilesLayer, engine::Node* clipsContainer);
    bool init();

    // (x, y) shifted by half a cell; false outside the 8 x 8 area.
    bool isValidCoord(float x, float y, int& row, int& column) const;
    bool keyAllowed(int key) const;
    FoodTile* tileAt(int key) const;
    void startChain(FoodTile* tile, int row, int column);
    void count(FoodTile* tile, int delta);
    // Takes elements off the end of the chain until `keep` remain.
    void cutBack(size_t keep);
    void releaseElement(const ChainTile& element);
    void showBubble(FoodTile* tile);
    void updateBubble();
    void orderDepthChain();
    void restoreDepth(FoodTile* tile);
    void showLineConnection();
    bool chainHasIceCream() const;
    FoodTile* chainCombo() const;
    void dispatchMatch();
    void wrongMatch();
    void clearState();
    void placePowerUp(int key);
    bool checkBasketTiles(FoodTile* tile, int key);
    // The board takes a placed tile's reference.
    void own(FoodTile* tile);
    static void post(const std::string& name, engine::Ref* object = nullptr);

    // Borrowed from the board, which outlives its chain handler.
    BoardMap* map_;
    DepthManager* depth_ = nullptr;
    TileRegistry* tiles_ = nullptr;
    engine::Node* tilesLayer_;
    engine::Node* clipsContainer_;
    engine::RefPtr<engine::ActionManager> actionManager_;
    int comboCount_ = 0;
    int foodCount_ = 0;
    int boxCount_ = 0;
    Chain chain_;
    int comboMask_ = 0;
    // The finger's listener, held by `listeners_`.
    engine::EventListenerTouchOneByOne* listener_ = nullptr;
    gameUtils::CustomListeners listeners_;
    engine::RefPtr<TileSelectAnimation> selectAnimation_;
    // The chain's count, in the clips container while the handler lives.
    engine::RefPtr<engine::Node> bubble_;
    engine::RefPtr<engine::Node> bubbleLabel_;
    bool selecting_ = false;
    int lastColumn_ = -1;
    int lastRow_ = -1;
    int currentFoodId_ = -1;
    std::vector<int> allowedKeys_;
    bool ordered_ = false;
    size_t orderedPosition_ = 0;
    int lockCounter_ = 0;
    int powerUp_ = -1;
    bool swallowRelease_ = false;
};
