#pragma once

#include "game/board/BoardDefs.h"

namespace engine {
class ActionManager;
class Node;
class Scheduler;
}  // namespace engine
class DepthManager;
class FactoryTile;
class HintTiles;
class MoneyEffects;
class SwapTiles;
class TileRegistry;
class TileRottenAnimation;

// What the board lends its behaviours: the map, the layers, its clock and its services. None of it
// is owned by the borrower; the board outlives every behaviour it made.
struct BoardContext {
    BoardMap* map = nullptr;
    engine::Node* tilesLayer = nullptr;
    engine::Node* cellsLayer = nullptr;
    engine::Node* effectsLayer = nullptr;
    engine::Scheduler* scheduler = nullptr;
    engine::ActionManager* actionManager = nullptr;
    FactoryTile* factory = nullptr;
    SwapTiles* noMoveGuarantee = nullptr;
    HintTiles* hints = nullptr;
    MoneyEffects* moneyEffects = nullptr;
    DepthManager* depth = nullptr;
    TileRottenAnimation* rotten = nullptr;
    TileRegistry* tiles = nullptr;
};
