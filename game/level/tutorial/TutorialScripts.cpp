/*
 * Holds the tutorials as a table of rows and turns a named script into a tutorial that plays them.
 * `create` wraps each row in a maker, and `nextStep` calls the maker for the current index, so a
 * step object exists only once its turn comes. When the index passes the last maker the tutorial
 * finishes and hands the board back to its hints. Tutorial6 has a class of its own because its
 * step also needs a booster id, which is read from the tutorial when the step is made.
 */
#include "game/level/tutorial/TutorialScripts.h"

#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "game/board/FoodBoard.h"
#include "game/board/HintTiles.h"
#include "game/level/tutorial/PagingStep.h"
#include "game/level/tutorial/ScriptedStep.h"
#include "game/level/tutorial/TapStep.h"

namespace {

// How a step of a script shows and ends.
enum class Kind {
    MATCH,
    // Builds the same class as MATCH with the second argument true; the rows that use it have a
    // show delay of 0.
    READY_MATCH,
    TEXT,
    // Stands to TEXT as READY_MATCH stands to MATCH.
    READY_TEXT,
    TOUCH,
    HOLE_TOUCH,
    UNLOCK_MATCH,
    ANY_TOUCH,
    PAGE_FORWARD,
    PAGE_BACK,
    TAP,
    // Needs a `Tutorial6` as its tutorial, since the booster id comes from there.
    BOOSTER_SLOT,
};

struct ScriptStep {
    Kind kind;
    StepDesign design;
};

struct Script {
    std::vector<ScriptStep> steps;
    // The script's steps hear the level's moves.
    bool passesMoves = false;
};

// Row-major index on a board eight columns wide: cell(6, 2) is 6 * 8 + 2 = 50. A column above 7
// would silently land in the next row.
constexpr int cell(int row, int column) {
    return row * 8 + column;
}

// "TUTORIAL<t>_PAGE<p>_LINE1" .. "_LINE<count>".
std::vector<std::string> lines(int tutorial, int page, int count) {
    // Lines count from 1, so tutorial 1, page 2 with a count of 2 gives "TUTORIAL1_PAGE2_LINE1"
    // and "TUTORIAL1_PAGE2_LINE2"; a count of 0 gives no keys.
    std::vector<std::string> keys;
    for (int line = 1; line <= count; ++line)
        keys.push_back("TUTORIAL" + std::to_string(tutorial) + "_PAGE" + std::to_string(page) + "_LINE" +
                       std::to_string(line));
    return keys;
}

using Hole = StepDesign::Hole;

// One row of a script: how the step shows and ends, then its design; the text keys are the
// tutorial's page lines "TUTORIAL<t>_PAGE<p>_LINE1" .. "LINE<n>".
ScriptStep row(Kind kind, const char* name, float showAfter, std::vector<int> cells, bool ordered,
               bool stopsHints, Hole hole, const char* hand, bool handLoops, int tutorial, int page,
               int lineCount, bool tapText, float panel, bool skip, float endDelay) {
    // The design is filled by position, so this order has to follow that of `StepDesign`;
    // neighbours of the same type would swap without a compile error.
    return {kind,
            {name, showAfter, std::move(cells), ordered, stopsHints, hole, hand, handLoops,
             lines(tutorial, page, lineCount), tapText, panel, skip, endDelay}};
}

// The table is built on the first call and lives until the program ends, so references and
// iterators into it stay valid. Scripts are found by name, so their order in the table has no
// effect, while the order of rows within a script is the order of play.
const std::map<std::string, Script>& scripts() {
    using enum Kind;
    // These two delays come from the step classes, so the table follows when a class changes its
    // value.
    constexpr float kPaging = PagingStep::kShowDelay;
    constexpr float kTap = TapStep::kShowDelay;
    // clang-format off
    static const std::map<std::string, Script> table = {
        // kind, name, show after, cells, ordered, hints stopped, extra hole, hand, looping,
        //     tutorial, page, lines, tap texts, sign height, skip, end delay
        {"Tutorial1", {{
            row(MATCH, "T1Step1", 3.5f, {cell(6, 2), cell(6, 3), cell(6, 4)}, false, true, Hole::NONE, "howToPlay_1", false, 1, 1, 3, false, 250.0f, true, 0.1f),
            row(MATCH, "T1Step2", 0.5f, {cell(4, 5), cell(3, 4), cell(2, 3)}, false, false, Hole::NONE, "howToPlay_2", false, 1, 2, 2, false, 400.0f, true, 0.5f),
            row(TEXT, "T1Step3", 0.8f, {}, false, false, Hole::NONE, "", false, 1, 3, 3, true, 400.0f, false, 0.5f)}}},
        {"Tutorial5", {{
            row(PAGE_FORWARD, "T5Step1", kPaging, {}, false, true, Hole::NONE, "faces_1", true, 5, 1, 2, false, 400.0f, false, 0.1f),
            row(PAGE_BACK, "T5Step2", kPaging, {}, false, true, Hole::NONE, "faces_2", true, 5, 2, 2, false, 400.0f, false, 0.1f)},
            true}},
        {"Tutorial2", {{
            row(MATCH, "T2Step1", 3.5f, {cell(3, 1), cell(3, 2), cell(4, 3), cell(4, 4), cell(3, 5), cell(3, 6)}, true, true, Hole::NONE, "combos_1", false, 2, 1, 2, false, 500.0f, true, 0.1f),
            row(MATCH, "T2Step2", 0.1f, {cell(3, 6)}, true, false, Hole::NONE, "combos_2", false, 2, 2, 3, false, 500.0f, true, 0.1f),
            row(READY_MATCH, "T2Step3", 0.0f, {cell(0, 3), cell(0, 4), cell(0, 5), cell(0, 6), cell(1, 6), cell(2, 6), cell(3, 6), cell(3, 7)}, true, false, Hole::NONE, "combos_3", false, 2, 3, 3, false, 500.0f, true, 0.1f),
            row(READY_MATCH, "T2Step4", 0.0f, {cell(3, 7), cell(4, 7)}, true, false, Hole::NONE, "combos_4", false, 2, 4, 3, false, 500.0f, true, 0.1f),
            row(READY_MATCH, "T2Step5", 0.0f, {cell(1, 2), cell(1, 1), cell(1, 0), cell(2, 0), cell(3, 0), cell(4, 0), cell(5, 0), cell(6, 1), cell(6, 2), cell(5, 3)}, true, false, Hole::NONE, "combos_5", false, 2, 5, 3, false, 600.0f, true, 0.1f),
            row(READY_MATCH, "T2Step6", 0.0f, {cell(5, 3)}, true, false, Hole::NONE, "combos_6", false, 2, 6, 3, false, 600.0f, true, 0.1f),
            row(READY_TEXT, "T2Step7", 0.0f, {}, false, false, Hole::NONE, "", false, 2, 7, 3, true, 400.0f, false, 0.5f)}}},
        {"Tutorial3", {{
            row(TOUCH, "T3Step1", 3.5f, {cell(4, 2), cell(4, 3)}, true, true, Hole::NONE, "", false, 3, 1, 3, true, 340.0f, true, 0.1f),
            row(MATCH, "T3Step2", 0.05f, {cell(4, 2), cell(4, 3)}, true, false, Hole::NONE, "combinations_1", false, 3, 2, 2, false, 500.0f, true, 0.5f),
            row(TEXT, "T3Step4", 0.1f, {}, false, false, Hole::NONE, "", false, 3, 4, 3, true, 400.0f, false, 0.5f)}}},
        {"Tutorial7", {{
            row(HOLE_TOUCH, "T7Step1", 3.5f, {cell(4, 6), cell(3, 5)}, false, true, Hole::BLENDER, "", false, 7, 1, 4, true, 500.0f, true, 0.5f),
            row(UNLOCK_MATCH, "T7Step2", 0.1f, {cell(2, 4), cell(2, 5), cell(2, 6), cell(3, 6)}, true, true, Hole::BLENDER, "milkShake_1", false, 7, 2, 4, false, 500.0f, true, 0.5f),
            row(ANY_TOUCH, "T7Step3", 0.1f, {}, false, true, Hole::BLENDER, "", false, 7, 3, 4, true, 500.0f, true, 0.1f)}}},
        {"Tutorial8", {{
            row(MATCH, "T8Step1", 3.5f, {cell(5, 3), cell(4, 3), cell(3, 3)}, false, true, Hole::MAGIC_FOOD, "magicFood_2", false, 8, 1, 4, false, 550.0f, false, 0.1f),
            row(MATCH, "T8Step2", 0.8f, {cell(1, 3), cell(1, 4), cell(1, 5)}, false, true, Hole::MAGIC_FOOD, "magicFood_3", false, 8, 2, 3, false, 550.0f, false, 0.1f),
            row(TEXT, "T8Step3", 0.8f, {}, false, false, Hole::MAGIC_FOOD, "", false, 8, 3, 2, true, 400.0f, false, 0.5f)}}},
        {"Tutorial4", {{
            row(TAP, "T4Step1", kTap, {}, false, false, Hole::NONE, "", false, 4, 1, 4, true, 400.0f, false, 0.1f)}}},
        {"Tutorial6", {{
            row(BOOSTER_SLOT, "T6Step1", kTap, {}, false, false, Hole::NONE, "", false, 6, 1, 3, true, 530.0f, false, 0.1f)},
            true}},
    };
    // clang-format on
    return table;
}

// Chooses the class for a row's kind. Each kind has a case; one added to the enum without a case
// here would leave `made` null, and `startStep` uses the step without checking it.
engine::RefPtr<Step> make(const ScriptStep& step, const ScriptedTutorial& tutorial) {
    const StepDesign& design = step.design;
    Step* made = nullptr;
    switch (step.kind) {
        case Kind::MATCH:
            made = new MatchStep(design, false);
            break;
        case Kind::READY_MATCH:
            made = new MatchStep(design, true);
            break;
        case Kind::TEXT:
            made = new TextStep(design, false);
            break;
        case Kind::READY_TEXT:
            made = new TextStep(design, true);
            break;
        case Kind::TOUCH:
            made = new TouchStep(design);
            break;
        case Kind::HOLE_TOUCH:
            made = new HoleTouchStep(design);
            break;
        case Kind::UNLOCK_MATCH:
            made = new UnlockingMatchStep(design);
            break;
        case Kind::ANY_TOUCH:
            made = new AnyTouchStep(design);
            break;
        case Kind::PAGE_FORWARD:
            made = new PagingStep(design, PagingStep::Direction::FORWARD);
            break;
        case Kind::PAGE_BACK:
            made = new PagingStep(design, PagingStep::Direction::BACK);
            break;
        case Kind::TAP:
            made = new TapStep(design);
            break;
        case Kind::BOOSTER_SLOT: {
            // The id is read when the step is made, which happens inside `start`, so a booster set
            // later doesn't reach the step. A tutorial of another type gives 0.
            const auto* owner = dynamic_cast<const Tutorial6*>(&tutorial);
            made = new BoosterSlotStep(design, owner ? owner->getBoosterId() : 0);
            break;
        }
    }
    // The pointer comes straight from `new` and isn't autoreleased, so it is adopted here and the
    // returned `RefPtr` becomes its owner.
    return engine::RefPtr<Step>::adopt(made);
}

// Gives one maker per row, in the same order. Each lambda holds its own copy of the row and takes
// the tutorial as an argument at the call, so it stores no pointer to a tutorial that might be
// gone.
std::vector<ScriptedTutorial::StepMaker> makersOf(const Script& script) {
    std::vector<ScriptedTutorial::StepMaker> makers;
    for (const ScriptStep& step : script.steps)
        makers.emplace_back([step](const ScriptedTutorial& tutorial) { return make(step, tutorial); });
    return makers;
}

}  // namespace

ScriptedTutorial::ScriptedTutorial(std::string name, std::vector<StepMaker> steps, bool passesMoves)
    : name_(std::move(name)), steps_(std::move(steps)), passesMoves_(passesMoves) {}

ScriptedTutorial* ScriptedTutorial::create(const std::string& name) {
    // Must come before the table lookup: the name is in the table too, and a plain
    // `ScriptedTutorial` made from it would fail the cast in `make` and lose the booster id.
    if (name == "Tutorial6") return Tutorial6::create();
    auto script = scripts().find(name);
    if (script == scripts().end()) {
        engine::log("Tutorial: no script '%s'", name.c_str());
        return nullptr;
    }
    auto* tutorial = new ScriptedTutorial(name, makersOf(script->second), script->second.passesMoves);
    // The result is autoreleased, so a caller that wants to keep it has to retain it.
    tutorial->autorelease();
    return tutorial;
}

// Copies the designs out of the table without making a step or a tutorial, so it can be called
// while no tutorial runs.
std::vector<StepDesign> ScriptedTutorial::designsOf(const std::string& name) {
    std::vector<StepDesign> designs;
    auto script = scripts().find(name);
    if (script == scripts().end()) return designs;
    for (const ScriptStep& step : script->second.steps)
        designs.push_back(step.design);
    return designs;
}

void ScriptedTutorial::nextStep(engine::Ref* sender) {
    // The base call has to come first because it moves the index from 0 to 1 for the first step.
    Tutorial::nextStep(sender);
    // The index counts from 1 and the makers from 0. With three steps, indices 1 to 3 pick makers
    // 0 to 2, and the fourth call finds 4 > 3 and finishes. After a skip the index is 10001 here,
    // so the same test ends the tutorial.
    if (index_ >= 1 && index_ <= static_cast<int>(steps_.size())) {
        startStep(steps_[static_cast<size_t>(index_ - 1)](*this));
        return;
    }
    setFinished(true);
    // A tutorial shown away from a level has no board, and then there are no hints to hand back.
    if (board_) {
        board_->getHints()->setEnabled(true);
        board_->getHints()->restart();
    }
}

void ScriptedTutorial::moveDone(engine::EventCustom* event) {
    // Both tests are needed: only Tutorial5 and Tutorial6 pass moves on, and a move may arrive
    // before the first step or after the last, when `step_` is null.
    if (passesMoves_ && step_) step_->moveDone(event);
}

// The moves flag is given here directly, so the flag in the table row for this script isn't
// consulted. `at` throws if the table loses the entry.
Tutorial6::Tutorial6() : ScriptedTutorial("Tutorial6", makersOf(scripts().at("Tutorial6")), true) {}

Tutorial6* Tutorial6::create() {
    auto* tutorial = new Tutorial6();
    tutorial->autorelease();
    return tutorial;
}
