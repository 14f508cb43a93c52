// The won popup: it records the result once however often it is shown, lights the stars won, tells
// the money earned against the last goal, and retries or goes back to the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/popups/WinPopUp.h"
#include "game/level/widgets/Description.h"
#include "game/level/widgets/LeaderBoard.h"
#include "game/level/widgets/PlayButton.h"
#include "game/level/widgets/PostGameFBButton.h"
#include "game/level/widgets/PreGameLayout.h"
#include "game/level/widgets/PreGameStars.h"
#include "game/level/widgets/RetryButton.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"

namespace {

using moxiban::testing::LevelPlayFixture;

// Checks what the popup shown after a won level displays, records and starts. win() earns money,
// builds the popup from the pre-game layout and shows it; the money then decides the stars, the
// saved result and the description, with the second star at 80 and the third at 110. Tests that
// win more than once remove the old popup and call useLevel() in between, since money adds up
// within a level.
class WinPopUpTest : public LevelPlayFixture {
protected:
    // The money must be in before show(), which records the result from it. The popup of an
    // earlier win is replaced here, so callers take that one off the scene first.
    void win(int money) {
        game()->addMoney(money);
        popUp_ = makePopUp<WinPopUp>(PreGameLayout::kFile);
        ASSERT_TRUE(popUp_);
        popUp_->show();
    }
    void elapse(float seconds) {
        run(seconds, [this](float dt) { popUp_->update(dt); });
    }
    // The big stars won: their "off" picture is hidden.
    int starsLit() const {
        int lit = 0;
        for (int star = 1; star <= 3; ++star)
            lit += popUp_->getStars()->getStarOff(star)->isVisible() ? 0 : 1;
        return lit;
    }
    // A star's animation is added beside its off picture, so the armatures are counted among the
    // children of that picture's parent.
    int armaturesOn(int star) const {
        int armatures = 0;
        for (auto* child : popUp_->getStars()->getStarOff(star)->getParent()->getChildren())
            armatures += dynamic_cast<engine::Armature*>(child) ? 1 : 0;
        return armatures;
    }

    static managers::GameManager* game() { return managers::GameManager::getInstance(); }

    // Keeps the popup alive after removeFromParent(), so its widgets can still be read until the
    // next win() replaces it.
    engine::RefPtr<WinPopUp> popUp_;
};

TEST_F(WinPopUpTest, TheStarsWonFollowTheMoney) {
    struct Case {
        int money;
        int stars;
    };
    // 79 and 80, then 109 and 110, stand on either side of the second and third star. Were the
    // money not reset by useLevel(), 50 and 79 would add up to 129 and light three.
    for (const Case& c : {Case{50, 1}, Case{79, 1}, Case{80, 2}, Case{109, 2}, Case{110, 3}, Case{400, 3}}) {
        useLevel(kLevel);
        win(c.money);
        EXPECT_EQ(starsLit(), c.stars) << c.money;
        popUp_->removeFromParent();
    }
}

TEST_F(WinPopUpTest, EachStarPlaysAQuarterSecondAfterTheOneBefore) {
    win(110);
    EXPECT_EQ(armaturesOn(1), 1);
    EXPECT_EQ(armaturesOn(2), 0);
    elapse(0.25f);
    EXPECT_EQ(armaturesOn(2), 1);
    EXPECT_EQ(armaturesOn(3), 0);
    // Taken 0.25 s in, before star 1's sound at 0.3 s. The next quarter second ends at 0.5 s,
    // ahead of star 2's sound at 0.55 s, so exactly one more is expected.
    const int sounds = played("audio/star3.mp3");
    elapse(0.25f);
    EXPECT_EQ(armaturesOn(3), 1);
    EXPECT_EQ(played("audio/star3.mp3"), sounds + 1)
        << "star 1's burst and sound come 0.3 s after it started";
}

TEST_F(WinPopUpTest, ShowingRecordsTheResultOnce) {
    const long long total = me()->getTotalScore();
    win(90);
    popUp_->show();
    EXPECT_EQ(popUp_->getChildrenCount(), 2u) << "backdrop and layout, once";
    EXPECT_EQ(me()->getTotalScore(), total + 90);
    EXPECT_EQ(me()->getStars(kLevel), 2);
    EXPECT_EQ(me()->getScore(kLevel), 90);
}

TEST_F(WinPopUpTest, AWinIsRecordedEvenWhenTheLayoutLacksItsParts) {
    game()->addMoney(90);
    // The layout is a bare node without children, so recording the result must not depend on
    // finding any widget.
    engine::RefPtr<WinPopUp> popUp(WinPopUp::createWithUI(engine::Node::create()));
    ASSERT_TRUE(popUp);
    addToScene(popUp.get());
    popUp->show();
    EXPECT_EQ(me()->getScore(kLevel), 90);
    EXPECT_EQ(me()->getStars(kLevel), 2);
}

TEST_F(WinPopUpTest, TheMoneyEarnedIsToldAgainstTheLastGoal) {
    struct Case {
        int money;
        const char* line1;
        const char* line2;
    };
    // Above the last goal of 110 the amount and caption share one line; exactly at it, the amount
    // and the goal fill the first line and the caption moves to the second.
    for (const Case& c : {Case{200, "$200 earned", ""}, Case{110, "$110 out of $110", "earned"},
                          Case{1500, "$1,500 earned", ""}}) {
        useLevel(kLevel);
        win(c.money);
        EXPECT_EQ(popUp_->getDescription()->getLine1()->getString(), c.line1) << c.money;
        EXPECT_EQ(popUp_->getDescription()->getLine2()->getString(), c.line2) << c.money;
        popUp_->removeFromParent();
    }
    EXPECT_EQ(LayoutParts::find<engine::ui::TextBMFont>(popUp_->getRoot(), "prePostGame_label")->getString(),
              "Level complete!");
}

TEST_F(WinPopUpTest, InSpanishTheCaptionComesBeforeTheAmount) {
    engine::UserDefault::getInstance()->setStringForKey("lang", "es");
    LocalizedString::purge();
    struct Case {
        int money;
        const char* line1;
        const char* line2;
    };
    for (const Case& c : {Case{110, "ganados", "$110 de $110"}, Case{1500, "$1,500 ganados", ""}}) {
        useLevel(kLevel);
        win(c.money);
        EXPECT_EQ(popUp_->getDescription()->getLine1()->getString(), c.line1) << c.money;
        EXPECT_EQ(popUp_->getDescription()->getLine2()->getString(), c.line2) << c.money;
        popUp_->removeFromParent();
    }
    // The language and the loaded strings are shared beyond this test, so both are reset for the
    // tests that follow.
    engine::UserDefault::getInstance()->setStringForKey("lang", "");
    LocalizedString::purge();
}

TEST_F(WinPopUpTest, RetryAndContinue) {
    win(60);
    EXPECT_EQ(popUp_->getContinueButton()->getTitle()->getString(), "Continue");
    tap(popUp_->getContinueButton()->getButton());
    EXPECT_EQ(mapScenesMade, 1);
    EXPECT_FALSE(popUp_->getRetryButton()->getButton()->isEnabled());

    popUp_->removeFromParent();
    // The first choice disabled the other button, so trying retry takes a fresh level and a fresh
    // popup.
    useLevel(kLevel);
    win(60);
    tap(popUp_->getRetryButton()->getButton());
    EXPECT_EQ(levelScenesMade, 1);
    EXPECT_FALSE(popUp_->getContinueButton()->getButton()->isEnabled());
}

TEST_F(WinPopUpTest, RetryWithoutLivesAsksForTheLivesPopup) {
    record(game()->names.activateLivesMap, true);
    win(60);
    // Lives run out after the popup is already showing, so retry has to check them at the tap.
    setLives(0);
    tap(popUp_->getRetryButton()->getButton());
    EXPECT_EQ(levelScenesMade, 0);
    EXPECT_EQ(recordedTexts(game()->names.activateLivesMap), std::vector<std::string>{"retrywin"});
}

TEST_F(WinPopUpTest, LoggedOutTheConnectButtonShowsAndTheStripDoesNot) {
    win(60);
    EXPECT_TRUE(popUp_->getSocial().getButton()->getButton()->isVisible());
    EXPECT_FALSE(popUp_->getSocial().getLeaderBoard()->getNode()->isVisible());
}

}  // namespace
