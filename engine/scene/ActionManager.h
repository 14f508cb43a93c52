#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Runs actions on their targets. It advances only when its owner calls `update(dt)` (the
// director's is scheduled on the global scheduler; a private one is ticked by its owner).
//
// Each update steps every action that was there when the update began by dt, target by target
// in the order targets got their first action, and actions in the order they were added.
// Actions added during an update (by a callback of another action) get a zero step before the
// update returns, so their instant and zero-length parts complete in that frame; their time
// starts with the next update. Removing actions during an update is safe: a removed action is
// not stepped again.
//
// The manager holds a reference on each action it runs and on each target that has actions.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target. An action already running (here or in another manager) is
    // refused with a log line. `paused` applies when the target has no running actions yet;
    // otherwise the target's state holds.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Pauses every target with actions and answers them, for `resumeTargets`.
    std::vector<Node*> pauseAllRunningActions();
    void resumeTargets(const std::vector<Node*>& targets);

    // Most private managers have nothing to run most frames: those leave without a call.
    void update(float dt) {
        if (!entries_.empty()) updateEntries(dt);
    }

private:
    struct Entry {
        Node* target = nullptr;
        // Null slots are actions removed during an update; they are dropped afterwards.
        std::vector<Action*> actions;
        // The slots that are not null.
        size_t live = 0;
        bool paused = false;
    };

    Entry* findEntry(const Node* target) const;
    void removeAt(Entry& entry, size_t index);
    void stepAction(Entry& entry, size_t index, float dt);
    void updateEntries(float dt);
    // Drops removed slots and targets without actions (not during an update).
    void compact() {
        if (!updating_ && removals_) compactRemoved();
    }
    void compactRemoved();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    // Entries and index nodes of targets whose actions all ended, kept for the next targets of any
    // manager of the thread (a tile's animations come and go every move, and a level's managers go
    // with it).
    struct Spares {
        std::vector<std::unique_ptr<Entry>> entries;
        std::vector<std::unordered_map<const Node*, Entry*>::node_type> nodes;
    };
    static Spares& spares();
    std::vector<Node*> releaseBuffer_;
    bool updating_ = false;
    // An action was taken out since the last compaction.
    bool removals_ = false;
    // Counts the actions added, so that an update sees whether its callbacks added any.
    std::uint64_t additions_ = 0;
    // The number of actions each target had when the running update began.
    std::vector<size_t> actionCounts_;
};

}  // namespace engine
