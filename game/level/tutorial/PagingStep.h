#pragma once

#include "game/level/tutorial/ScriptedStep.h"

// A step that teaches paging through the customers: the board stays locked until the player has
// paged the customer area the way the step wants (the other way is switched off meanwhile). The first
// one waits for the level's first move, takes the board's lock and pages forward; the second pages
// back and gives the lock back. A level without a customer area has nothing to page: the step ends.
class PagingStep : public ScriptedStep {
public:
    static constexpr float kShowDelay = 0.05f;
    static constexpr float kFacesScale = 2.0f;

    enum class Direction { FORWARD, BACK };

    PagingStep(StepDesign design, Direction direction);
    void start() override;
    void moveDone(engine::EventCustom* event) override;
    // The counter hole and two invisible buttons over the page indicators.
    void buildMasks() override;

    int getMoves() const { return moves_; }
    Direction getDirection() const { return direction_; }

private:
    void showPaging();
    void onPaged();

    Direction direction_;
    int moves_ = 0;
};
