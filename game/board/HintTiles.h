#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardDefs.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine
class DepthManager;

// The idle hint: after the player has been idle for more than 4 s, the first group of three or more
// matching tiles is found and shown.
class HintTiles : public engine::Ref {
public:
    enum State { kCounting = 0, kShown = 1, kStopped = 2 };
    static constexpr float kIdleDelay = 4.0f;

    static HintTiles* create(BoardMap* map, engine::Node* cellsLayer, engine::ActionManager* actionManager);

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
    // The first group of 3 or more (holes, combos and chocolate skipped); its size, 0 when none.
    int getFirstPosibleMatch(BoardMap& group, std::vector<int>& keys) const;

private:
    HintTiles(BoardMap* map, engine::Node* cellsLayer, engine::ActionManager* actionManager)
        : map_(map), cellsLayer_(cellsLayer), actionManager_(actionManager) {}

    void showHint();
    void removeAnimations();

    // Borrowed from the board: its map, cells layer, clock and depths.
    BoardMap* map_;
    engine::Node* cellsLayer_;
    engine::ActionManager* actionManager_;
    DepthManager* depth_ = nullptr;
    std::vector<int> groupKeys_;
    bool enabled_ = true;
    float timer_ = 0.0f;
    int state_ = kCounting;
};
