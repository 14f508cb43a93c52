#pragma once

#include "game/level/tutorial/ScriptedStep.h"

// A step on a screen without a board: a dark mask (with the holes the script gives it) under an
// invisible full-screen button; a touch that begins anywhere ends the step.
class TapStep : public ScriptedStep {
public:
    static constexpr float kShowDelay = 0.05f;
    static constexpr float kButtonScale = 16.0f;

    explicit TapStep(StepDesign design);
    void start() override;
    void buildMasks() override;
    // The sign lets the touches through to the button.
    void buildMessage() override;

    engine::ui::Widget* getTapButton() const { return tapButton_; }

protected:
    // The holes of the mask; none by default.
    virtual std::vector<engine::Rect> holes() const { return {}; }

private:
    void onTap(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // Part of the step node.
    engine::ui::Widget* tapButton_ = nullptr;
};

// The pre-game screen's booster step: its hole stands over the slot of the booster it introduces.
class BoosterSlotStep : public TapStep {
public:
    BoosterSlotStep(StepDesign design, int boosterId);
    // The slot of a booster on the pre-game screen (an unknown id gives the default hole at the origin).
    static engine::Rect slotHole(int boosterId);
    int getBoosterId() const { return boosterId_; }

protected:
    std::vector<engine::Rect> holes() const override { return {slotHole(boosterId_)}; }

private:
    int boosterId_;
};
