#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/level/tutorial/Tutorial.h"

struct StepDesign;

// The game's scripted tutorials: "Tutorial1", "Tutorial5", "Tutorial2", "Tutorial3", "Tutorial7" and
// "Tutorial8" run in their levels, "Tutorial4" on the roadblock popup and "Tutorial6" (below) on the
// pre-game screen. Each is a list of steps made one at a time; past the last one the tutorial is
// finished and, where there is a board, its hints are on and counting again.
class ScriptedTutorial : public Tutorial {
public:
    using StepMaker = std::function<engine::RefPtr<Step>(const ScriptedTutorial&)>;

    // The named tutorial, or null (logged) for a name no script has.
    static ScriptedTutorial* create(const std::string& name);
    // The design of each step of the named tutorial, in order (empty for an unknown name).
    static std::vector<StepDesign> designsOf(const std::string& name);

    void nextStep(engine::Ref* sender) override;
    void moveDone(engine::EventCustom* event) override;

    const std::string& getName() const { return name_; }
    size_t getStepCount() const { return steps_.size(); }

protected:
    ScriptedTutorial(std::string name, std::vector<StepMaker> steps, bool passesMoves);

private:
    std::string name_;
    std::vector<StepMaker> steps_;
    bool passesMoves_;
};

// The pre-game screen's tutorial: one step whose hole stands over the slot of the booster the screen
// introduces; the owner sets the booster before `start`.
class Tutorial6 : public ScriptedTutorial {
public:
    static Tutorial6* create();
    void setBoosterId(int id) { boosterId_ = id; }
    int getBoosterId() const { return boosterId_; }

private:
    Tutorial6();
    int boosterId_ = 0;
};
