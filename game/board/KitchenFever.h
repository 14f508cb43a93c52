#pragma once

#include <string>

#include "game/board/BoardDefs.h"
#include "game/data/FObject.h"

namespace engine {
class Node;
}
class HandlingChain;
class TileRemoveAnimation;

// Turns the moves left at a won level's end into combos and fires them, cycle after cycle. The
// board creates it and hands it what it works on; its cycles come with the end-of-level sequence.
class KitchenFever : public FObject {
public:
    static KitchenFever* createWithUI(engine::Node* node);

    bool initWithUI(engine::Node* node);
    void start();
    int getMovesLeft() const { return movesLeft_; }

    void setTilesLayer(engine::Node* layer) { tilesLayer_ = layer; }
    void setClipsContainer(engine::Node* container) { clipsContainer_ = container; }
    void setEffectsLayer(engine::Node* layer) { effectsLayer_ = layer; }
    void setRemoveAnimation(TileRemoveAnimation* animation) { removeAnimation_ = animation; }
    void setHandlingChain(HandlingChain* handling) { handling_ = handling; }
    void setMap(BoardMap* map) { map_ = map; }

    static constexpr int kCombosPerCycle = 5;

private:
    KitchenFever() = default;

    int movesLeft_ = 0;
    // Borrowed from the board.
    BoardMap* map_ = nullptr;
    engine::Node* tilesLayer_ = nullptr;
    engine::Node* effectsLayer_ = nullptr;
    engine::Node* clipsContainer_ = nullptr;
    HandlingChain* handling_ = nullptr;
    TileRemoveAnimation* removeAnimation_ = nullptr;
};
