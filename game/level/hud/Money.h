#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Node;
}
namespace engine::ui {
class TextBMFont;
class Widget;
}  // namespace engine::ui

// The money earned (node 10014) and the next money goal with its holder (node 10015), which step
// right by 60 for each goal reached.
class Money : public engine::Ref {
public:
    static constexpr float kGoalStep = 60.0f;
    // The goal label and holder stand this far left of their layout place for the first goal.
    static constexpr float kGoalShift = 7.0f;

    static Money* createWithUI(engine::Node* coins, engine::Node* goal);
    bool initWithUI(engine::Node* coins, engine::Node* goal);

    void setCoinsLabel(int amount, bool withSound);
    void setGoalLabel(int goal);
    // k = 1 or 2: the goal of star k + 1 is shown.
    void setGoalPosition(int k);

    engine::ui::TextBMFont* getCoinsLabel() const { return coins_; }
    engine::ui::TextBMFont* getGoalLabel() const { return goal_; }
    engine::ui::Widget* getHolder() const { return holder_; }

private:
    Money() = default;

    // Parts of the layout it was made on (the layout holds them).
    engine::ui::TextBMFont* coins_ = nullptr;
    engine::ui::TextBMFont* goal_ = nullptr;
    engine::ui::Widget* holder_ = nullptr;
    float goalBaseX_ = 0.0f;
    float holderBaseX_ = 0.0f;
    // The goal the label shows (-1: none yet); each coin asks again, mostly for the same one.
    int shownGoal_ = -1;
};
