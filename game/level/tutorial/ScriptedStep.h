#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/level/tutorial/Step.h"

// What one scripted step shows and how long it waits: its name, when it shows, the cells it allows
// (as board keys, in order when `ordered`), whether it stops the hints, its extra hole, the hand's
// movement, the text keys of its lines, whether the tap texts show, the sign's height, whether it has
// a skip button, and how long after its end condition it finishes.
struct StepDesign {
    enum class Hole { NONE, BLENDER, MAGIC_FOOD };

    std::string name;
    float showAfter = 0.0f;
    std::vector<int> cells;
    bool ordered = false;
    bool stopsHints = false;
    Hole hole = Hole::NONE;
    std::string hand;
    bool handLoops = false;
    std::vector<std::string> lines;
    bool tapText = false;
    float panel = 400.0f;
    bool skip = false;
    float endDelay = 0.1f;
};

// A step filled from its design: the sign with the design's lines, the hand, the skip button when
// it has one, the extra hole; `show` lays it out and slides the sign in, `end` hides it and finishes
// after the end delay. The patterns below decide what shows and ends it.
class ScriptedStep : public Step {
public:
    explicit ScriptedStep(StepDesign design);

    const StepDesign& getDesign() const { return design_; }
    // Once shown, a step that ended no longer shows.
    bool hasEnded() const { return ended_; }
    // Its show delay is running.
    bool isShowPending() const { return showPending_; }

    void buildMessage() override;
    void buildSkip() override;

protected:
    // Built on first showing, shown again after.
    void show();
    void end();
    // Runs `shows` after the delay, the step's show being pending meanwhile.
    void showLater(float delay, std::function<void()> shows);
    // A touched tile or a dropped chain ends the step.
    void endOnTouchOrWrongChain();
    // The hints off and stopped, when the design says so.
    void stopHints();
    void restrictBoard();
    // Restriction lifted (input as it is).
    void liftRestriction();

    const StepDesign design_;
    bool ended_ = false;
    bool showPending_ = false;
};

// M, and R with `onBoardReady`: the board allows only the step's cells; the step shows after its
// delay (R: when the board takes input again, "activateBoard"); a touched tile hides it, a wrong
// chain brings it back, a chain the board takes ends it.
class MatchStep : public ScriptedStep {
public:
    MatchStep(StepDesign design, bool onBoardReady);
    void start() override;

private:
    void showAndListen();
    bool onBoardReady_;
};

// T: the board takes no input until the step shows (after its delay, or with `onBoardReady` when the
// board takes input again); then a touched tile or a wrong chain ends it.
class TextStep : public ScriptedStep {
public:
    TextStep(StepDesign design, bool onBoardReady);
    void start() override;

private:
    void showAndListen();
    bool onBoardReady_;
};

// A sign over allowed cells that a touch or a wrong chain ends; the cells stay allowed, so the chain
// begun goes on under the next step.
class TouchStep : public ScriptedStep {
public:
    explicit TouchStep(StepDesign design);
    void start() override;
};

// Holes over cells that stay free to play: touching a tile ends the step and locks the board (the
// next step unlocks it); a wrong chain ends it without the lock.
class HoleTouchStep : public ScriptedStep {
public:
    explicit HoleTouchStep(StepDesign design);
    void start() override;
};

// A match step that first releases the lock the step before it took.
class UnlockingMatchStep : public MatchStep {
public:
    explicit UnlockingMatchStep(StepDesign design);
    void start() override;
};

// A closing sign that any touch, chain or wrong chain ends, leaving the board's input as it is.
class AnyTouchStep : public ScriptedStep {
public:
    explicit AnyTouchStep(StepDesign design);
    void start() override;
};
