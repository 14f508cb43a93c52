#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardDefs.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine
class Cell;
class DepthManager;
class FoodTile;
class TileHintAnimation;

// The idle hint: after the player has been idle for more than 4 s, the first group of three or more
// matching tiles hops, column by column, with its cells highlighted, until it is stopped.
class HintTiles : public engine::Ref {
public:
    enum State { kCounting = 0, kShown = 1, kStopped = 2 };
    static constexpr float kIdleDelay = 4.0f;
    // The delay grows by this much per hinted tile, and by the column step after each column.
    static constexpr float kTileStep = 0.08f;
    static constexpr float kColumnStep = 0.09f;

    static HintTiles* create(BoardMap* map, engine::Node* cellsLayer, engine::ActionManager* actionManager);
    ~HintTiles() override;

    void setDepthManager(DepthManager* depth) { depth_ = depth; }
    void update(float dt);
    // No hint and no counting.
    void stop();
    // Counting again from 0.
    void restart();
    // A shown hint that now holds a rotten tile restarts.
    void revalidate();
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int getState() const { return state_; }
    // The keys of the hint shown (empty while none is).
    const std::vector<int>& getGroupKeys() const { return groupKeys_; }
    TileHintAnimation* getAnimation() const { return animation_.get(); }
    // The first group of 3 or more (holes, combos and chocolate skipped); its size, 0 when none.
    int getFirstPosibleMatch(BoardMap& group, std::vector<int>& keys) const;
    // Whether such a group exists (the same search, keeping nothing).
    bool hasPosibleMatch() const;

private:
    HintTiles(BoardMap* map, engine::Node* cellsLayer, engine::ActionManager* actionManager);

    // The search itself; the group's keys go to `keys` in the fill's order when given.
    int firstMatch(BoardMap& group, std::vector<int>* keys) const;
    void showHint();
    void removeAnimations();

    // Borrowed from the board: its map, cells layer, clock and depths.
    BoardMap* map_;
    engine::Node* cellsLayer_;
    engine::ActionManager* actionManager_;
    DepthManager* depth_ = nullptr;
    engine::RefPtr<TileHintAnimation> animation_;
    std::vector<int> groupKeys_;
    // What the shown hint animates, held until it is removed.
    std::vector<engine::RefPtr<FoodTile>> hintedTiles_;
    std::vector<engine::RefPtr<Cell>> hintedCells_;
    bool enabled_ = true;
    float timer_ = 0.0f;
    int state_ = kCounting;
};
