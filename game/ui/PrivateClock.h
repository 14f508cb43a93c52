#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Action;
class ActionManager;
class Node;
class Scheduler;
}  // namespace engine

// A clock of the owner's own: a scheduler that ticks an action manager, advanced only by the
// owner's `update`, so what runs on it stops whenever the owner is not updated (a paused level).
class PrivateClock {
public:
    PrivateClock();
    ~PrivateClock();
    PrivateClock(const PrivateClock&) = delete;
    PrivateClock& operator=(const PrivateClock&) = delete;

    void update(float dt);
    // Starts the action on the target with this clock's action manager.
    void run(engine::Action* action, engine::Node* target) const;

    engine::Scheduler* getScheduler() const { return scheduler_.get(); }
    engine::ActionManager* getActionManager() const { return actionManager_.get(); }

private:
    engine::RefPtr<engine::Scheduler> scheduler_;
    engine::RefPtr<engine::ActionManager> actionManager_;
};
