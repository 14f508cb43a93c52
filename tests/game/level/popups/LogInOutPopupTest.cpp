// The log-in and log-out confirmation: its texts by mode, the answers reaching the social button that
// asked, a second show while it is up, and titles and descriptions that share their scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/popups/LogInOutPopup.h"
#include "game/utils/LocalizedString.h"

namespace {

using moxiban::testing::LevelPlayFixture;

// A social button that counts the answers it gets.
struct CountingButton : LogInOutTarget {
    int connects = 0;
    int logouts = 0;
    void doConnect() override { ++connects; }
    void logout() override { ++logouts; }
};

// Gives a LogInOutPopup a counting button as its target, so each answer can be read as a number.
// setAsLogIn or setAsLogOut chooses the texts and what yes means, and is called before show. The
// popup adds itself to the scene on show and removes itself on an answer, so the tests look at its
// parent and its place among the scene's children instead of adding it themselves.
class LogInOutPopupTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        popup_ = LogInOutPopup::createWithUI(&button_);
        ASSERT_TRUE(popup_);
    }
    // Some tests end with the popup still in the scene and others with it already removed, so
    // removeFromParent has to cope with both.
    void TearDown() override {
        popup_->removeFromParent();
        popup_ = nullptr;
        LevelPlayFixture::TearDown();
    }
    // Compares pointers, so it counts this very popup: 0 when it is removed, 1 when shown, and 2
    // if a second show had added it again.
    long inScene() const {
        const auto& children = scene()->getChildren();
        return std::count(children.begin(), children.end(), popup_.get());
    }

    // The popup is given this button's address. Members are destroyed in reverse order, so
    // declaring the button first keeps it alive longer than the popup.
    CountingButton button_;
    engine::RefPtr<LogInOutPopup> popup_;
};

TEST_F(LogInOutPopupTest, EachModeShowsItsTextsAndItsYesReachesItsOwnAnswer) {
    struct Case {
        bool logIn;
        const char* title1;
        const char* description4;
        int connects;
        int logouts;
    };
    // The expected counts add up across the cases. Yes to the log-in gives 1 and 0; yes to the
    // log-out then gives 1 and 1, which also proves that it did not connect a second time.
    for (const Case& c : {Case{true, "LOGIN_SUG_TITLE_LINE1", "", 1, 0},
                          Case{false, "LOGOUT_TITLE_LINE1", "LOGOUT_DESC_LINE4", 1, 1}}) {
        // Both modes are set on the same popup, so the second one has to replace the texts of the
        // first.
        c.logIn ? popup_->setAsLogIn() : popup_->setAsLogOut();
        EXPECT_EQ(popup_->isLogIn(), c.logIn);
        EXPECT_EQ(popup_->getTitleLine(0)->getString(), LocalizedString::getString(c.title1));
        EXPECT_EQ(popup_->getDescriptionLine(3)->getString(),
                  *c.description4 ? LocalizedString::getString(c.description4) : "");
        popup_->show();
        ASSERT_EQ(inScene(), 1);
        tap(popup_->getYesButton());
        EXPECT_EQ(button_.connects, c.connects);
        EXPECT_EQ(button_.logouts, c.logouts);
        EXPECT_EQ(popup_->getParent(), nullptr) << "either answer removes the popup";
        // The buttons stay disabled after an answer until the next show, so a late tap cannot
        // answer twice.
        EXPECT_FALSE(popup_->getYesButton()->isEnabled());
    }
}

TEST_F(LogInOutPopupTest, NoAndCloseRemoveThePopupWithoutAnswering) {
    popup_->setAsLogIn();
    // One popup goes through both rounds, so the second round depends on show undoing what the
    // first answer disabled.
    for (auto* button : {popup_->getNoButton(), popup_->getCloseButton()}) {
        popup_->show();
        ASSERT_TRUE(button->isEnabled()) << "show enables the buttons again";
        tap(button);
        EXPECT_EQ(popup_->getParent(), nullptr);
    }
    // The counts only ever go up, so a sum of zero means that neither answer was given.
    EXPECT_EQ(button_.connects + button_.logouts, 0);
}

TEST_F(LogInOutPopupTest, ShownAgainWhileUpItStaysOnceInTheScene) {
    popup_->setAsLogOut();
    popup_->show();
    // Disabling the buttons in between makes the second show visible: it must enable them again
    // even though the popup is already in the scene.
    popup_->setEnabled(false);
    popup_->show();
    EXPECT_EQ(inScene(), 1);
    EXPECT_TRUE(popup_->getYesButton()->isEnabled());
    tap(popup_->getYesButton());
    EXPECT_EQ(button_.logouts, 1) << "one tap, one answer";
}

TEST_F(LogInOutPopupTest, TitleAndDescriptionLinesShareTheirSmallestScale) {
    // Eighty wide letters do not fit the title width at full size, which forces a scale below 1.
    const std::string longLine(80, 'W');
    popup_->setTitle("Short", longLine);
    auto* first = popup_->getTitleLine(0);
    auto* second = popup_->getTitleLine(1);
    EXPECT_LT(second->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(first->getScale(), second->getScale());
    // The content size is the unscaled width, so it is multiplied by the scale before comparing.
    // The extra half unit allows for rounding.
    EXPECT_LE(second->getContentSize().width * second->getScale(), LogInOutPopup::kTitleWidth + 0.5f);
    // The distance between the lines is fixed and does not shrink with their scale.
    EXPECT_FLOAT_EQ(second->getPositionY(), first->getPositionY() - LogInOutPopup::kTitleGap);
    // The scale has to be worked out afresh from the new texts; taking the smaller of the old and
    // new values would keep both lines small.
    popup_->setTitle("Short", "Also short");
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f) << "a short title is not held at the earlier scale";

    // The long line is the third of four, so its scale has to reach the lines before it as well as
    // the one after.
    popup_->setDescription("a", "b", longLine, "d");
    const float scale = popup_->getDescriptionLine(2)->getScale();
    EXPECT_LT(scale, 1.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(popup_->getDescriptionLine(i)->getScale(), scale) << i;
}

}  // namespace
