#pragma once

#include <string>

#include "game/data/FObject.h"

namespace engine {
class EventCustom;
class Node;
}  // namespace engine
class CustomerArea;
class FoodBoard;

// A scripted tutorial laid over a screen, one step at a time. The owner sets the links, calls
// `start`, then `update` every frame while its screen runs, and watches `isFinished`. The steps and
// the scripts join with the tutorials; until then no script is known and `create` answers null.
class Tutorial : public FObject {
public:
    static constexpr int kForcedEnd = 10000;
    static const std::string kForceEndNotification;

    // The named script ("Tutorial1", ...), or null (logged) when there is none.
    static Tutorial* create(const std::string& script);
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
    virtual void moveDone(engine::EventCustom* event) {}

    int getStepIndex() const { return index_; }

protected:
    Tutorial() = default;

    int index_ = 0;
    engine::RefPtr<FObject> step_;
    // Borrowed from the level scene, which owns the tutorial.
    engine::Node* parent_ = nullptr;
    FoodBoard* board_ = nullptr;
    CustomerArea* customerArea_ = nullptr;
    int zOrder_ = 0;
};
