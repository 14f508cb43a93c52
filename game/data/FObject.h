#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
class Scheduler;
}  // namespace engine

// Base of the game objects that drive a node without being one (tiles, the board, effects,
// tutorials, stories). An initialised object has a clock of its own, a private scheduler and action
// manager, so its timed actions advance only when its owner calls `update`. Its children are updated
// with it and released once they are finished.
class FObject : public engine::Ref {
public:
    FObject();
    explicit FObject(engine::Node* node);
    ~FObject() override;

    // Binds the node (no reference taken) and creates the private clock. Answers true.
    bool init(engine::Node* node);
    engine::Node* getNode() const { return node_; }
    engine::Scheduler* getScheduler() const { return scheduler_.get(); }
    engine::ActionManager* getActionManager() const { return actionManager_.get(); }

    bool isFinished() const { return finished_; }
    void setFinished(bool finished) { finished_ = finished; }

    // Advances the private clock, then releases the finished children and updates the others, in order.
    virtual void update(float dt);

    // Releases the finished objects of the list and updates the others, keeping their order. Owners of
    // child objects that are not game objects themselves walk their lists with it too.
    static void updateChildren(std::vector<FObject*>& children, float dt);

protected:
    // Each child holds one reference owned by this object; derived classes append after retaining.
    std::vector<FObject*> children_;

private:
    bool finished_ = false;
    engine::RefPtr<engine::Scheduler> scheduler_;
    engine::RefPtr<engine::ActionManager> actionManager_;
    // Borrowed: the node the owner lays the object on.
    engine::Node* node_ = nullptr;
};
