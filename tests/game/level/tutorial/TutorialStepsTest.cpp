// The tutorial framework on a screen without a board, as the roadblock popup and the pre-game screen
// own it: the sign's lines and their alignment, the holes of the mask, the tap that ends a step, and a
// tutorial's delays that advance only while its owner updates it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextBMFont.h"
#include "game/level/tutorial/PagingStep.h"
#include "game/level/tutorial/ScriptedStep.h"
#include "game/level/tutorial/TapStep.h"
#include "game/level/tutorial/TutorialScripts.h"
#include "game/utils/LocalizedString.h"
#include "support/BundledAssets.h"
#include "support/EngineFixture.h"

namespace {

// Runs single tutorial steps and whole scripted tutorials on the fixture's scene, with no board
// behind them. started() and startTutorial() attach an object to the scene, start it and keep a
// reference until TearDown(). From then on time passes in frames of this length, each moving the
// engine first and then calling update() on the step or tutorial, as its owner would. The tests
// read the sign's lines, the holes in the mask and the shown or finished state between such
// advances.
constexpr float kFrame = 1.0f / 60.0f;

bool sameRect(const engine::Rect& a, const engine::Rect& b) {
    const auto near = [](float x, float y) { return std::abs(x - y) < 0.01f; };
    return near(a.origin.x, b.origin.x) && near(a.origin.y, b.origin.y) && near(a.size.width, b.size.width) &&
           near(a.size.height, b.size.height);
}

class TutorialStepsTest : public moxiban::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<moxiban::testing::BundledAssets>();
    }
    // Steps and tutorials are released while the assets and the engine still exist; the base class
    // goes last.
    void TearDown() override {
        steps.clear();
        tutorials.clear();
        assets.reset();
        EngineFixture::TearDown();
    }

    // A step on the running scene, started, updated for `seconds` as its tutorial would.
    template <typename S, typename... Args>
    S* started(float seconds, Args&&... args) {
        auto* step = new S(std::forward<Args>(args)...);
        // adopt() takes over the reference that new gave, where results of create() go through the
        // plain RefPtr constructor. The list keeps every step until TearDown(), so the returned
        // pointer stays valid and earlier steps can be compared with later ones.
        steps.push_back(engine::RefPtr<Step>::adopt(step));
        step->setParent(scene());
        step->setZOrder(1000);
        step->start();
        advanceStep(step, seconds);
        return step;
    }
    void advanceStep(Step* step, float seconds) {
        // Adding a half rounds to the nearest frame, so a quotient just under a whole number does
        // not lose one. 0.1 s gives 6 frames, 0.05 s gives 3, and 0.03 s gives 2 (1.8 rounded up).
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            // The parameter hides the fixture's step(), which is reached through this.
            this->step(1, kFrame);
            step->update(kFrame);
        }
    }
    Tutorial* startTutorial(ScriptedTutorial* tutorial) {
        tutorials.emplace_back(tutorial);
        tutorial->setParent(scene());
        tutorial->setZOrder(1000);
        tutorial->start();
        return tutorial;
    }
    void advance(Tutorial* tutorial, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            step(1, kFrame);
            tutorial->update(kFrame);
        }
    }
    // Needs a step that already has its sign; lines are numbered from 1, while getTexts() counts
    // from 0.
    static float lineY(Step* step, int line) {
        return engine::ui::Helper::seekWidgetByName(step->getSign(), "text_" + std::to_string(line))
            ->getPositionY();
    }
    static StepDesign design(std::vector<std::string> lines, std::vector<int> cells = {}) {
        StepDesign d;
        d.name = "test";
        d.lines = std::move(lines);
        d.cells = std::move(cells);
        return d;
    }

    std::unique_ptr<moxiban::testing::BundledAssets> assets;
    std::vector<engine::RefPtr<Step>> steps;
    std::vector<engine::RefPtr<Tutorial>> tutorials;
};

TEST_F(TutorialStepsTest, TheSignSitsLowerForEachEmptyLine) {
    // Must be the first step started, since the loop below takes its reference heights from
    // steps.front().
    const float fourLines =
        lineY(started<TapStep>(0.1f, design({"TUTORIAL7_PAGE1_LINE1", "TUTORIAL7_PAGE1_LINE2",
                                             "TUTORIAL7_PAGE1_LINE3", "TUTORIAL7_PAGE1_LINE4"})),
              1);
    struct Case {
        std::vector<std::string> lines;
        float offset;
    };
    const Case cases[] = {
        {{"TUTORIAL1_PAGE1_LINE1", "TUTORIAL1_PAGE1_LINE2", "TUTORIAL1_PAGE1_LINE3"}, -12.0f},
        {{"TUTORIAL1_PAGE2_LINE1", "TUTORIAL1_PAGE2_LINE2"}, -24.0f},
    };
    for (const Case& c : cases) {
        Step* step = started<TapStep>(0.1f, design(c.lines));
        // Each empty line moves the whole sign down by 12: three lines leave one empty (-12), two
        // leave two (-24). All four labels are compared, the empty ones too, because they move
        // together.
        for (int line = 1; line <= 4; ++line)
            EXPECT_FLOAT_EQ(lineY(step, line) - lineY(steps.front().get(), line), c.offset) << c.lines.size();
        EXPECT_EQ(step->getTexts()[0], LocalizedString::getString(c.lines[0]));
        EXPECT_EQ(step->getTexts()[3], "");
    }
    EXPECT_GT(fourLines, 0.0f);
}

TEST_F(TutorialStepsTest, TheMaskHasTheCounterHoleTheCellHolesAndTheExtraHole) {
    const engine::Rect counter = Step::centred(321.0f, 790.0f, 635.0f, 151.0f);
    const engine::Rect blender = Step::centred(318.78f, 154.28f, 616.0f, 152.0f);
    // No cells: the counter's hole alone, and the extra hole when the step has one.
    Step* plain = started<TextStep>(1.0f, design({"TUTORIAL1_PAGE3_LINE1"}), false);
    ASSERT_TRUE(plain->isShown());
    ASSERT_EQ(plain->getHoles().size(), 1u);
    EXPECT_TRUE(sameRect(plain->getHoles()[0], counter));
    StepDesign withBlender = design({"TUTORIAL7_PAGE3_LINE1"});
    withBlender.hole = StepDesign::Hole::BLENDER;
    Step* extra = started<TextStep>(1.0f, withBlender, false);
    // The counter's hole stays at index 0 and the extra one follows it.
    ASSERT_EQ(extra->getHoles().size(), 2u);
    EXPECT_TRUE(sameRect(extra->getHoles()[1], blender));

    // One 80 x 78 hole centred on each allowed cell, after the counter's.
    Step* cells = started<MatchStep>(1.0f, design({"TUTORIAL1_PAGE1_LINE1"}, {0, 50, 63}), false);
    const std::vector<engine::Rect> holes = cells->getHoles();
    ASSERT_EQ(holes.size(), 4u);
    // A cell index is row * 8 + column, so 50 is row 6, column 2. The hole's origin is 9.28 + 77 *
    // column and 77.28 + 76 * row: for 50 that is 9.28 + 154 = 163.28 and 77.28 + 456 = 533.28.
    EXPECT_TRUE(sameRect(holes[1], engine::Rect(9.28f, 77.28f, 80.0f, 78.0f)));     // (0, 0)
    EXPECT_TRUE(sameRect(holes[2], engine::Rect(163.28f, 533.28f, 80.0f, 78.0f)));  // (6, 2)
    EXPECT_TRUE(sameRect(holes[3], engine::Rect(548.28f, 609.28f, 80.0f, 78.0f)));  // (7, 7)
    EXPECT_TRUE(cells->getClipper()->isInverted());
    EXPECT_FLOAT_EQ(cells->getClipper()->getAlphaThreshold(), 0.0f);
}

TEST_F(TutorialStepsTest, ThePreGameTutorialOpensTheSlotOfItsBooster) {
    struct Case {
        int booster;
        engine::Rect hole;
    };
    // The slots do not follow the order of the ids: 5002 lies to the left of 5001. 5003 has a
    // wider hole, and an id without a slot, such as 4999, gets the usual size centred on the
    // origin.
    const Case cases[] = {
        {5000, Step::centred(120.0f, 410.0f, 125.0f, 140.0f)},
        {5002, Step::centred(250.0f, 410.0f, 125.0f, 140.0f)},
        {5001, Step::centred(385.0f, 410.0f, 125.0f, 140.0f)},
        {5003, Step::centred(526.0f, 410.0f, 135.0f, 140.0f)},
        {4999, Step::centred(0.0f, 0.0f, 125.0f, 140.0f)},
    };
    for (const Case& c : cases) {
        Tutorial6* tutorial = Tutorial6::create();
        // The id is set before start(), so the step is made with the right slot.
        tutorial->setBoosterId(c.booster);
        startTutorial(tutorial);
        advance(tutorial, 0.1f);
        ASSERT_NE(tutorial->getStep(), nullptr);
        const std::vector<engine::Rect> holes = tutorial->getStep()->getHoles();
        ASSERT_EQ(holes.size(), 1u) << c.booster;
        EXPECT_TRUE(sameRect(holes[0], c.hole)) << c.booster;
        EXPECT_TRUE(tutorial->getStep()->showsTapTexts());
        EXPECT_EQ(tutorial->getStep()->getSkipButton(), nullptr);
        EXPECT_EQ(tutorial->getStep()->getHand(), nullptr);
    }
}

TEST_F(TutorialStepsTest, ATapAnywhereEndsTheRoadblockTutorial) {
    Tutorial* tutorial = startTutorial(ScriptedTutorial::create("Tutorial4"));
    // Two frames (0.033 s) are still inside the step's delay; the three added below make five
    // (0.083 s), by which time it shows.
    advance(tutorial, 0.03f);
    ASSERT_NE(tutorial->getStep(), nullptr);
    EXPECT_FALSE(tutorial->getStep()->isShown());
    advance(tutorial, 0.05f);
    // This pointer is borrowed from the tutorial, which drops the step when it finishes, so it is
    // not used after the advances below.
    auto* step = dynamic_cast<TapStep*>(tutorial->getStep());
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->isShown());
    EXPECT_TRUE(step->getHoles().empty());
    EXPECT_EQ(step->getTexts()[3], LocalizedString::getString("TUTORIAL4_PAGE1_LINE4"));
    // A touch that begins in a corner, away from the sign.
    touchBegin(engine::Vec2(5.0f, 5.0f));
    touchEnd(engine::Vec2(5.0f, 5.0f));
    EXPECT_FALSE(step->isShown());
    // The tap hides the sign at once, but the tutorial ends later: not yet after 3 frames (0.05
    // s), and by 9 frames (0.15 s) it has.
    advance(tutorial, 0.05f);
    EXPECT_FALSE(tutorial->isFinished());
    advance(tutorial, 0.1f);
    EXPECT_TRUE(tutorial->isFinished());
    EXPECT_EQ(tutorial->getStep(), nullptr);
}

TEST_F(TutorialStepsTest, ATutorialWaitsWhileItsOwnerDoesNotUpdateIt) {
    Tutorial* tutorial = startTutorial(ScriptedTutorial::create("Tutorial4"));
    // Frames go by on the engine, but the owner does not update the tutorial.
    step(60, kFrame);
    EXPECT_FALSE(tutorial->getStep()->isShown());
    // Six updated frames are enough to show the step, although the sixty engine frames before them
    // did not count towards its delay.
    advance(tutorial, 0.1f);
    EXPECT_TRUE(tutorial->getStep()->isShown());
}

TEST_F(TutorialStepsTest, ThePagingTutorialEndsWhereThereAreNoCustomersToPage) {
    // A level whose counter holds glasses: the tutorial has no customer area.
    Tutorial* tutorial = startTutorial(ScriptedTutorial::create("Tutorial5"));
    advance(tutorial, 1.0f);
    ASSERT_NE(tutorial->getStep(), nullptr);
    EXPECT_FALSE(tutorial->getStep()->isShown());
    // The step waits for a move however long it is updated, so one is reported by hand. With no
    // customers to page it then ends by itself, which is why the tutorial does not count as forced
    // to end.
    tutorial->moveDone(nullptr);
    advance(tutorial, 0.2f);
    EXPECT_TRUE(tutorial->isFinished());
    EXPECT_EQ(tutorial->getStep(), nullptr);
    EXPECT_FALSE(tutorial->wasForcedToEnd());
}

TEST_F(TutorialStepsTest, UnknownScriptsAreRefused) {
    // An unknown name gives a null tutorial but an empty list of designs, so callers of create()
    // must check its result.
    EXPECT_EQ(ScriptedTutorial::create("Tutorial9"), nullptr);
    EXPECT_EQ(ScriptedTutorial::designsOf("Tutorial9").size(), 0u);
    EXPECT_EQ(ScriptedTutorial::designsOf("Tutorial2").size(), 7u);
}

}  // namespace
