// The in-level tutorials played through the level scene on the engine's clock: when their signs
// show, which cells chain, how a step ends, skipping, paging, and a paused level holding its tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "game/board/AutomaticBoard.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/board/HintTiles.h"
#include "game/level/InGameScene.h"
#include "game/level/counter/CustomerArea.h"
#include "game/level/tutorial/PagingStep.h"
#include "game/level/tutorial/ScriptedStep.h"
#include "game/level/tutorial/TutorialScripts.h"
#include "game/utils/LocalizedString.h"
#include "support/LevelHost.h"

namespace {

using Refusal = HandlingChain::Refusal;

constexpr int cell(int row, int column) {
    return row * 8 + column;
}

class TutorialLevelsTest : public moxiban::testing::LevelHostTest {
protected:
    InGameScene* scene() const { return run->scene(); }
    Tutorial* tutorial() const { return scene()->getTutorial(); }
    ScriptedStep* current() const { return dynamic_cast<ScriptedStep*>(tutorial()->getStep()); }
    HandlingChain* handling() const { return scene()->getBoard()->getHandling(); }
    HintTiles* hints() const { return scene()->getBoard()->getHints(); }
    std::string stepName() const { return current() ? current()->getDesign().name : std::string(); }

    // Steps until the current step shows (false when it does not within the limit).
    bool untilShown(float limit = 10.0f) {
        for (int i = 0; i < static_cast<int>(limit * 60.0f) && !(current() && current()->isShown()); ++i)
            run->step(kFrame);
        return current() && current()->isShown();
    }
    // Steps until the named step is the current one.
    bool untilStep(const std::string& name, float limit = 20.0f) {
        for (int i = 0; i < static_cast<int>(limit * 60.0f) && stepName() != name; ++i)
            run->step(kFrame);
        return stepName() == name;
    }
    // Seconds of level time until the current step shows.
    float secondsUntilShown(float limit) {
        int frames = 0;
        while (frames < static_cast<int>(limit * 60.0f) && !(current() && current()->isShown())) {
            run->step(kFrame);
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }
    void play(const std::vector<int>& keys) { run->playChain(keys, kFrame); }
};

TEST_F(TutorialLevelsTest, LevelOneShowsItsSignAtThreeAndAHalfSecondsAndTakesOnlyItsCells) {
    open(1);
    ASSERT_NE(tutorial(), nullptr);
    ASSERT_EQ(stepName(), "T1Step1");
    // Opening stepped one frame already.
    EXPECT_NEAR(secondsUntilShown(5.0f) + kFrame, 3.5f, 2.0f * kFrame);
    EXPECT_EQ(current()->getTexts()[0], LocalizedString::getString("TUTORIAL1_PAGE1_LINE1"));
    EXPECT_EQ(current()->getTexts()[3], "");
    EXPECT_NE(current()->getSkipButton(), nullptr);
    EXPECT_NE(current()->getHand(), nullptr);
    EXPECT_FALSE(hints()->isEnabled());
    ASSERT_TRUE(untilPlayable());

    // Only the three cells of row 7 (columns c to e) chain, in any order.
    EXPECT_EQ(handling()->startRefusal(cell(5, 2)), Refusal::NOT_ALLOWED);
    EXPECT_EQ(handling()->startRefusal(cell(6, 4)), Refusal::NONE);
    // Two of them are too few: the chain is dropped and the sign comes back.
    run->touchCell(moxiban::desktop::LevelRun::Touch::PRESS, cell(6, 4));
    run->step(kFrame);
    EXPECT_FALSE(current()->isShown());
    run->touchCell(moxiban::desktop::LevelRun::Touch::DRAG, cell(6, 3));
    run->step(kFrame);
    run->touchCell(moxiban::desktop::LevelRun::Touch::RELEASE, cell(6, 3));
    run->step(kFrame);
    EXPECT_EQ(run->movesMade(), 0);
    EXPECT_TRUE(current()->isShown());

    // The right chain ends the step a tenth of a second later.
    engine::RefPtr<Step> first = current();
    play({cell(6, 4), cell(6, 3), cell(6, 2)});
    run->step(kFrame);
    EXPECT_EQ(run->movesMade(), 1);
    EXPECT_FALSE(first->isShown());
    EXPECT_TRUE(handling()->getIndexesCanMatch().empty());
    runFor(0.05f);
    EXPECT_FALSE(first->isFinished());
    runFor(0.07f);
    EXPECT_TRUE(first->isFinished());
    run->step(kFrame);
    EXPECT_EQ(stepName(), "T1Step2");
}

TEST_F(TutorialLevelsTest, ASkipEndsTheTutorialWithTheBoardFree) {
    open(1);
    ASSERT_TRUE(untilShown());
    ASSERT_TRUE(untilPlayable());
    ASSERT_FALSE(handling()->getIndexesCanMatch().empty());
    run->tap(current()->getSkipButton(), kFrame);
    run->step(kFrame);
    EXPECT_EQ(tutorial()->getStep(), nullptr);
    EXPECT_TRUE(tutorial()->isFinished());
    EXPECT_TRUE(handling()->getIndexesCanMatch().empty());
    EXPECT_TRUE(handling()->isEnabled());
    EXPECT_TRUE(hints()->isEnabled());
    EXPECT_EQ(hints()->getState(), HintTiles::kCounting);
    // No further step: the board takes any chain and nothing shows again.
    runFor(5.0f);
    EXPECT_EQ(tutorial()->getStep(), nullptr);
    EXPECT_NE(transcript.str().find("tutorial Tutorial1 skipped"), std::string::npos) << transcript.str();
}

TEST_F(TutorialLevelsTest, APausedLevelHoldsItsTutorial) {
    open(1);
    runFor(1.0f);
    scene()->onPause();
    runFor(5.0f);
    ASSERT_NE(current(), nullptr);
    EXPECT_FALSE(current()->isShown());
    scene()->onResume();
    runFor(2.4f);
    EXPECT_FALSE(current()->isShown());
    runFor(0.2f);
    EXPECT_TRUE(current()->isShown());
}

TEST_F(TutorialLevelsTest, LevelThreeTakesItsCellsInOrderAndLaterStepsWaitForTheBoard) {
    open(3);
    ASSERT_TRUE(untilShown());
    ASSERT_TRUE(untilPlayable());
    const std::vector<int> cells = {cell(3, 1), cell(3, 2), cell(4, 3), cell(4, 4), cell(3, 5), cell(3, 6)};
    EXPECT_EQ(handling()->startRefusal(cells.back()), Refusal::NOT_ALLOWED);
    EXPECT_EQ(handling()->startRefusal(cells[1]), Refusal::NOT_ALLOWED);
    // Out of order the chain stops at the first cell out of turn: nothing is played.
    play({cells[0], cells[2], cells[1]});
    run->step(kFrame);
    EXPECT_EQ(run->movesMade(), 0);
    play(cells);
    run->step(kFrame);
    ASSERT_EQ(run->movesMade(), 1);
    // The chain of six left a cinnamon roll where it ended, which the next step fires alone.
    ASSERT_TRUE(untilStep("T2Step2"));
    ASSERT_TRUE(untilShown());
    ASSERT_TRUE(untilPlayable());
    play({cell(3, 6)});
    run->step(kFrame);
    ASSERT_EQ(run->movesMade(), 2);
    // The next step is made at once but shows only when the board takes input again.
    ASSERT_TRUE(untilStep("T2Step3", 1.0f));
    EXPECT_FALSE(current()->isShown());
    EXPECT_FALSE(run->acceptsChain());
    bool shownBeforeReady = false;
    while (!run->acceptsChain() && !run->isOver()) {
        shownBeforeReady = shownBeforeReady || current()->isShown();
        run->step(kFrame);
    }
    EXPECT_FALSE(shownBeforeReady);
    run->step(kFrame);
    EXPECT_TRUE(current()->isShown());
    EXPECT_TRUE(handling()->isOrderedMatch());
    EXPECT_EQ(handling()->getIndexesCanMatch().size(), 8u);
}

TEST_F(TutorialLevelsTest, LevelTwoPagesTheCustomersForwardAndBackBeforeTheBoardUnlocks) {
    open(2);
    ASSERT_TRUE(untilPlayable());
    runFor(5.0f);
    ASSERT_NE(current(), nullptr);
    EXPECT_FALSE(current()->isShown());
    CustomerArea* area = scene()->getCustomerArea();
    ASSERT_NE(area, nullptr);
    // The first move brings the first paging step, which locks the board.
    std::vector<int> keys;
    BoardMap group;
    ASSERT_GE(hints()->getFirstPosibleMatch(group, keys), 3);
    std::vector<int> path;
    AutomaticBoard::getSecureFirstIndex(*scene()->getBoard()->getMap(), keys.front(),
                                        group.begin()->second->getID(), path);
    play(path);
    ASSERT_TRUE(untilShown(2.0f));
    EXPECT_EQ(stepName(), "T5Step1");
    runFor(3.0f);
    EXPECT_FALSE(run->acceptsChain());
    // Back is switched off; forward ends the step.
    run->swipeCustomers(false, kFrame);
    run->step(kFrame);
    EXPECT_EQ(area->getPage(), 0);
    EXPECT_FALSE(current()->hasEnded());
    run->swipeCustomers(true, kFrame);
    run->step(kFrame);
    EXPECT_EQ(area->getPage(), 1);
    ASSERT_TRUE(untilStep("T5Step2", 1.0f));
    ASSERT_TRUE(untilShown(1.0f));
    EXPECT_FALSE(run->acceptsChain());
    // Forward is switched off now; back ends the tutorial and unlocks the board.
    run->swipeCustomers(true, kFrame);
    run->step(kFrame);
    EXPECT_EQ(area->getPage(), 1);
    run->swipeCustomers(false, kFrame);
    run->step(kFrame);
    EXPECT_EQ(area->getPage(), 0);
    runFor(0.3f);
    EXPECT_TRUE(tutorial()->isFinished());
    EXPECT_TRUE(run->acceptsChain());
    EXPECT_TRUE(hints()->isEnabled());
}

TEST_F(TutorialLevelsTest, LevelFortyTwoLocksTheBoardFromTheFirstTouchUntilItsNextStep) {
    open(42);
    ASSERT_TRUE(untilShown());
    ASSERT_TRUE(untilPlayable());
    EXPECT_EQ(stepName(), "T7Step1");
    // Holes over two cells, the counter and the blender; the board itself is not restricted.
    EXPECT_EQ(current()->getHoles().size(), 4u);
    EXPECT_TRUE(handling()->getIndexesCanMatch().empty());
    run->touchCell(moxiban::desktop::LevelRun::Touch::PRESS, cell(5, 0));
    run->step(kFrame);
    EXPECT_EQ(handling()->getLockCounter(), 1);
    EXPECT_FALSE(handling()->isEnabled());
    run->touchCell(moxiban::desktop::LevelRun::Touch::RELEASE, cell(5, 0));
    runFor(0.4f);
    EXPECT_FALSE(handling()->isEnabled());
    ASSERT_TRUE(untilStep("T7Step2", 1.0f));
    EXPECT_EQ(handling()->getLockCounter(), 0);
    EXPECT_TRUE(handling()->isEnabled());
    EXPECT_EQ(handling()->getIndexesCanMatch(),
              (std::vector<int>{cell(2, 4), cell(2, 5), cell(2, 6), cell(3, 6)}));
}

TEST_F(TutorialLevelsTest, TheTranscriptTellsTheStepsTextsAndCells) {
    open(1);
    ASSERT_TRUE(untilShown());
    const std::string text = transcript.str();
    EXPECT_NE(text.find("tutorial Tutorial1, step 1 (T1Step1):"), std::string::npos) << text;
    EXPECT_NE(text.find("\"" + LocalizedString::getString("TUTORIAL1_PAGE1_LINE2") + "\""),
              std::string::npos);
    EXPECT_NE(text.find("allowed cells: c7 d7 e7, in any order"), std::string::npos) << text;
    EXPECT_NE(text.find("buttons: skip"), std::string::npos);
}

// The automatic player follows the allowed cells (and pages where a step asks) to the level's end.
class TutorialAutoplay : public moxiban::testing::LevelHostTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialAutoplay, PlaysTheTutorialLevelToItsEnd) {
    open(GetParam(), true);
    for (int frame = 0; frame < 60 * 60 * 5 && !run->isOver(); ++frame)
        run->step(kFrame);
    EXPECT_TRUE(run->isOver()) << run->resultLine();
    // Every step was played as the tutorial asked: none was skipped.
    EXPECT_NE(transcript.str().find(" over\n"), std::string::npos) << transcript.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialAutoplay, ::testing::Values(1, 2, 3, 8, 42, 63),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
