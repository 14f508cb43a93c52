#pragma once

#include <string>

#include "game/data/FObject.h"

namespace engine {
class EventCustom;
class Node;
}  // namespace engine
class CustomerArea;
class FoodBoard;
class Step;

// A tutorial laid over a screen, one step at a time. The owner sets the links, calls `start`, then
// `update` every frame while its screen runs (so a paused screen pauses the tutorial), and watches
// `isFinished`. A finished step is released at the next update and the next one made; a skip
// ("onForceEndTutorial") ends the step and the tutorial with it.
class Tutorial : public FObject {
public:
    static constexpr int kForcedEnd = 10000;

    ~Tutorial() override;

    void setParent(engine::Node* parent) { parent_ = parent; }
    void setFoodBoard(FoodBoard* board) { board_ = board; }
    void setCustomerArea(CustomerArea* area) { customerArea_ = area; }
    void setZOrder(int z) { zOrder_ = z; }

    virtual void start();
    // A finished step is released and the next one made; a running one is updated.
    void update(float dt) override;
    // The base counts the step; scripts then make the step for the new index or finish.
    virtual void nextStep(engine::Ref* sender);
    // Skip: the step ends and the next `nextStep` finds none.
    virtual void forceEndTutorial(engine::Ref* sender);
    // Every move of the level; the scripts that care hand it to their step.
    virtual void moveDone(engine::EventCustom* /*event*/) {}

    int getStepIndex() const { return index_; }
    // Skipped: the tutorial ended before its last step.
    bool wasForcedToEnd() const { return index_ >= kForcedEnd; }
    Step* getStep() const { return step_.get(); }

protected:
    Tutorial() = default;
    // Gives the step the tutorial's links and starts it as the current step.
    void startStep(engine::RefPtr<Step> step);

    int index_ = 0;
    engine::RefPtr<Step> step_;
    // Borrowed from the owner, which keeps them past the tutorial.
    engine::Node* parent_ = nullptr;
    FoodBoard* board_ = nullptr;
    CustomerArea* customerArea_ = nullptr;
    int zOrder_ = 0;
};
