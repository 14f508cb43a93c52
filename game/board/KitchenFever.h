#pragma once

#include <string>
#include <vector>

#include "game/board/BoardDefs.h"
#include "game/content/GameXMLReader.h"
#include "game/data/FObject.h"

namespace engine {
class Node;
}
class ComboTile;
class FoodTile;
class HandlingChain;
class TileRegistry;
class TileRemoveAnimation;

// Turns the moves left at a won level's end into combos: after its caption, cycle after cycle up to
// five stars fly onto plain tiles, each spending one move and turning its tile into a cinnamon roll
// or a coffee maker; then the board fires every combo ("onBehaviourKitchenFever"). When no move is
// left it posts "onEndKitchenFever". It keeps the input locked to the end. The board creates it and
// lends it what it works on.
class KitchenFever : public FObject {
public:
    static KitchenFever* createWithUI(engine::Node* node);
    ~KitchenFever() override;

    bool initWithUI(engine::Node* node);
    // Takes the moves left from the level and shows the caption; the first cycle 2.5 s later.
    void start();
    // The private clock and the stars.
    void update(float dt) override;
    int getMovesLeft() const { return movesLeft_; }
    bool isStarted() const { return started_; }
    size_t getStars() const { return children_.size(); }

    void setTilesLayer(engine::Node* layer) { tilesLayer_ = layer; }
    void setClipsContainer(engine::Node* container) { clipsContainer_ = container; }
    void setEffectsLayer(engine::Node* layer) { effectsLayer_ = layer; }
    void setRemoveAnimation(TileRemoveAnimation* animation) { removeAnimation_ = animation; }
    void setHandlingChain(HandlingChain* handling) { handling_ = handling; }
    void setMap(BoardMap* map) { map_ = map; }
    void setTileRegistry(TileRegistry* tiles) { tiles_ = tiles; }

    void onShowMessage();
    void onBeginCreateCombos();
    void onExecuteCombos();
    void onExecuteNextCycle(engine::Ref* sender);
    void onReduceMovesKitchen();
    void onRemoveOldTile(FoodTile* tile);
    void onAppearCombo(ComboTile* combo, const std::string& name);

    // The tiles a star may turn: plain ones (chocolate, rotten food and consumed obstacles
    // included) that are no combo, in key order.
    static std::vector<int> eligibleKeys(const BoardMap& map);
    // The record a roll of 0 to 99 gives: the first for 0 to 49, the second from 50 (the first when
    // there is only one); null for an empty list.
    static const combo* comboForRoll(const std::vector<combo>& candidates, int roll);

    static constexpr int kCombosPerCycle = 5;
    static constexpr float kCaptionTime = 2.5f;
    static constexpr float kStarInterval = 0.5f;
    static constexpr float kFirstStar = 0.1f;

private:
    KitchenFever() = default;

    void after(float delay, void (KitchenFever::*step)());
    // Out of moves, or nothing left to turn: the fever is over.
    void end();

    int combosPerCycle_ = kCombosPerCycle;
    int movesLeft_ = 0;
    bool started_ = false;
    // Borrowed from the board.
    BoardMap* map_ = nullptr;
    engine::Node* tilesLayer_ = nullptr;
    engine::Node* effectsLayer_ = nullptr;
    engine::Node* clipsContainer_ = nullptr;
    HandlingChain* handling_ = nullptr;
    TileRemoveAnimation* removeAnimation_ = nullptr;
    TileRegistry* tiles_ = nullptr;
};
