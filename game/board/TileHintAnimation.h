#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Action;
class ActionManager;
class Node;
}  // namespace engine

// The idle hint's looks: each hinted tile hops and squashes, each hinted cell's highlight fades in
// and out. When every tile (or cell) has played its turn, all of them rest 1.5 s and play again,
// each with its own start delay, until they are removed.
class TileHintAnimation : public engine::Ref {
public:
    static constexpr float kRest = 1.5f;
    static constexpr float kHop = 50.0f;

    // Every hint runs on `actionManager`.
    static TileHintAnimation* create(engine::ActionManager* actionManager);
    ~TileHintAnimation() override;

    // The manager argument names the one given at creation.
    void startHintTileAnimation(engine::Node* tileContainer, float delay,
                                engine::ActionManager* actionManager);
    void startHintCellAnimation(engine::Node* cellSprite, float delay, engine::ActionManager* actionManager);
    // Back to rest: scale 1 at (0, 0), its actions stopped.
    void removeAllAnimation(engine::Node* tileContainer);
    // Transparent and hidden, its actions stopped.
    void removeAllAnimationCell(engine::Node* cellSprite);
    // Forgets every hint (the counts and the lists); what it started and still runs is stopped.
    void clearAll();

    int getPendingTiles() const { return tiles_.pending; }
    int getPendingCells() const { return cells_.pending; }

private:
    // The tiles' or the cells' turns: each listed sequence runs on its node; the last to end starts
    // the rest of all, the last rest starts them all again.
    struct Group {
        std::vector<engine::RefPtr<engine::Action>> sequences;
        std::vector<engine::RefPtr<engine::Node>> nodes;
        std::vector<engine::RefPtr<engine::Action>> rests;
        int pending = 0;
    };

    explicit TileHintAnimation(engine::ActionManager* actionManager);

    // Lists the turn and plays it.
    void start(Group& group, engine::Node* node, engine::Action* sequence);
    void onEnd(Group& group);
    void onRested(Group& group);
    void forget(Group& group);

    // Its callbacks reach this animator plainly: every action it starts is listed and stopped when
    // the hints are forgotten or the animator goes.
    engine::RefPtr<engine::ActionManager> actionManager_;
    Group tiles_;
    Group cells_;
};
