// The friends' ranking strip: which entry each of the five cells shows for 0 to 6 friends and after
// swipes either way, touches that never page or page once, and a cell's frames, labels and picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/widgets/LeaderBoard.h"
#include "game/level/widgets/PreGameLayout.h"
#include "game/ui/LayoutParts.h"

namespace {

using moxiban::testing::LevelPlayFixture;

// Holds the loaded pre-game layout in the scene and one strip built on a node inside it. A test
// adds its friends first and then calls makeStrip(), so the strip is built over the finished
// ranking; swipe(), low() and cells() all work on that strip and need it to exist.
class LeaderBoardTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        layout_ = loadScene(PreGameLayout::kFile);
        addToScene(layout_.get());
    }
    void TearDown() override {
        // The strip sits on a node of the layout, so it is released first; the layout then leaves
        // the scene before the base fixture is torn down.
        strip_ = nullptr;
        layout_->removeFromParent();
        layout_ = nullptr;
        LevelPlayFixture::TearDown();
    }
    // Friends "f1".. up to "f<count>", with scores 100, 90, ... at the loaded level, best first.
    static void friends(int count) {
        // Counts on from the friends already at the level, so a repeated call adds just the
        // missing ones: with 4 present, friends(5) runs once with i = 4 and adds "f5" with score
        // 60. A smaller count removes nobody.
        for (int i = static_cast<int>(managers::DataManager::getInstance()->getFriendsInLevel(kLevel).size());
             i < count; ++i) {
            auto user = std::make_unique<UserData>("friend" + std::to_string(i + 1), false, true);
            user->setName("f" + std::to_string(i + 1));
            // The score falls by 10 with each friend, f1 at 100 down to f6 at 50, so there are no
            // ties and the order by score is the order of the names.
            user->setScore(kLevel, 100 - 10 * i, false, false);
            managers::DataManager::getInstance()->addFriend(std::move(user));
        }
    }
    LeaderBoard* makeStrip() {
        // The member keeps the strip alive while the raw pointer goes back, so that a caller can
        // assert that creation did not give null.
        strip_ = LeaderBoard::createWithUI(
            LayoutParts::child(layout_.get(), PreGameLayout::kSocial, PreGameLayout::kStrip));
        return strip_.get();
    }
    // What each cell shows: the friend's name, or "+" for an invitation.
    std::string cells() const {
        std::string shown;
        for (int i = 0; i < LeaderBoard::kCells; ++i) {
            UserHolder* cell = strip_->getCell(i);
            if (i) shown += " ";
            // The invitation button decides, and the label is read only where that button is
            // hidden. Just the friends' name label is read; the player's own name stands in
            // userName2_label, so this suits rankings made of friends alone.
            shown += cell->widget("inviteBtn")->isVisible()
                         ? "+"
                         : LayoutParts::getText(cell->widget("userName_label"));
        }
        return shown;
    }
    // A finger that starts at the design point and moves by dx, not lifted.
    void swipe(const engine::Vec2& from, float dx) {
        engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
        const engine::Vec2 a = glView->convertToScreen(from);
        const engine::Vec2 b = glView->convertToScreen(from + engine::Vec2(dx, 0.0f));
        glView->handleTouchBegin(1, a.x, a.y);
        glView->handleTouchMove(1, b.x, b.y);
        // Updated while the finger is still down, so the strip can act on the move; the touch then
        // ends at the moved point. Each call is thus a complete touch, and several swipes in a row
        // are separate ones.
        strip_->update(kDt);
        glView->handleTouchEnd(1, b.x, b.y);
        strip_->update(kDt);
    }
    // Low in the strip's parent: a touch that may page.
    engine::Vec2 low() const {
        return strip_->getNode()->getParent()->convertToWorldSpace(engine::Vec2(300.0f, 60.0f));
    }

    engine::RefPtr<engine::Node> layout_;
    engine::RefPtr<LeaderBoard> strip_;
};

TEST_F(LeaderBoardTest, TheCellsShowTheLeaderAWindowOfThreeAndTheInvitation) {
    struct Case {
        int friends;
        std::vector<int> swipes;  // +1 left (next page), -1 right
        const char* shown;
    };
    // The leader stays in the first cell while the next three slide over the rest by one friend a
    // page. With 6 friends, two swipes left give f4 f5 f6 and one back gives f3 f4 f5. With 5
    // there is one further page, so a second swipe changes nothing; with 4 there is none. The
    // friend counts must not fall from row to row, because friends are kept between cases.
    const Case cases[] = {
        {0, {}, "+ + + + +"},         {1, {}, "f1 + + + +"},
        {4, {}, "f1 f2 f3 f4 +"},     {4, {1}, "f1 f2 f3 f4 +"},
        {5, {}, "f1 f2 f3 f4 +"},     {5, {1}, "f1 f3 f4 f5 +"},
        {5, {1, 1}, "f1 f3 f4 f5 +"}, {5, {-1}, "f1 f2 f3 f4 +"},
        {6, {1, 1}, "f1 f4 f5 f6 +"}, {6, {1, 1, -1}, "f1 f3 f4 f5 +"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.friends) + " friends, " + std::to_string(c.swipes.size()) + " swipes");
        friends(c.friends);
        ASSERT_NE(makeStrip(), nullptr);
        // The sign turns round: +1 moves the finger 100 to the left, which asks for the next page.
        for (int direction : c.swipes)
            swipe(low(), -direction * 100.0f);
        EXPECT_EQ(cells(), c.shown);
        // Dropped before the next case adds friends, so each case reads a strip built from its own
        // full ranking.
        strip_ = nullptr;
    }
}

TEST_F(LeaderBoardTest, HighTouchesNeverPageAndOneTouchPagesOnce) {
    friends(6);
    ASSERT_NE(makeStrip(), nullptr);
    const engine::Vec2 high =
        strip_->getNode()->getParent()->convertToWorldSpace(engine::Vec2(300.0f, 150.0f));
    // Six friends leave pages to turn to and the move is twice the one that pages in the table
    // above, so the height of the start alone keeps the page at 0.
    swipe(high, -200.0f);
    EXPECT_EQ(strip_->getPage(), 0) << "a touch starting at y 150 never pages";

    engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
    const engine::Vec2 start = glView->convertToScreen(low());
    glView->handleTouchBegin(1, start.x, start.y);
    // One touch goes 240 to the left in four steps, with an update after each. Six friends allow
    // two further pages, so a strip that paged again during the same touch would show page 2.
    for (int step = 1; step <= 4; ++step) {
        const engine::Vec2 at = glView->convertToScreen(low() - engine::Vec2(60.0f * step, 0.0f));
        glView->handleTouchMove(1, at.x, at.y);
        strip_->update(kDt);
    }
    glView->handleTouchEnd(1, start.x, start.y);
    EXPECT_EQ(strip_->getPage(), 1) << "one long swipe, one page";
}

TEST_F(LeaderBoardTest, ACellShowsTheRanksFrameAndThePlayersOrAFriendsLabels) {
    friends(3);
    UserData* player = managers::DataManager::getInstance()->getMe();
    player->setName("Anastasia Longname");
    // 95 falls between f1 with 100 and f2 with 90, so the ranking is f1, the player, f2, f3, and
    // the fifth cell is left for the invitation.
    player->setScore(kLevel, 95, false, false);
    ASSERT_NE(makeStrip(), nullptr);
    UserHolder* leader = strip_->getCell(0);
    EXPECT_TRUE(leader->widget("crown")->isVisible());
    EXPECT_TRUE(leader->widget("goldFrame")->isVisible());
    EXPECT_EQ(LayoutParts::getText(leader->widget("friendPosition")), "#1");
    EXPECT_TRUE(leader->widget("userName_label")->isVisible());
    EXPECT_FALSE(leader->widget("userName2_label")->isVisible());
    // Searched for rather than compared, so the label may hold more than the bare number.
    EXPECT_NE(LayoutParts::getText(leader->widget("userScore_label")).find("100"), std::string::npos);

    UserHolder* mine = strip_->getCell(1);
    EXPECT_TRUE(mine->widget("silverFrame")->isVisible());
    EXPECT_FALSE(mine->widget("crown")->isVisible());
    EXPECT_EQ(LayoutParts::getText(mine->widget("friendPosition")), "#2");
    EXPECT_FALSE(mine->widget("userName_label")->isVisible()) << "the player shows in the second pair";
    EXPECT_TRUE(mine->widget("userName2_label")->isVisible());
    EXPECT_EQ(LayoutParts::getText(mine->widget("userName2_label")), "Anastasia")
        << "a long name's first word";
    EXPECT_TRUE(strip_->getCell(2)->widget("cooperFrame")->isVisible());
    // The fourth place, f3 with 80, has the "off" frame, while the invitation in the last cell has
    // none of it.
    EXPECT_TRUE(strip_->getCell(3)->widget("goldFrameOff")->isVisible());
    EXPECT_TRUE(strip_->getCell(4)->widget("inviteBtn")->isVisible());
    EXPECT_FALSE(strip_->getCell(4)->widget("goldFrameOff")->isVisible());
}

TEST_F(LeaderBoardTest, TheInvitationAsksTheScreenToInvite) {
    // Recording starts before the tap, so the event is counted when the button sends it.
    record(managers::GameManager::getInstance()->names.openInvite);
    ASSERT_NE(makeStrip(), nullptr);
    tap(strip_->getCell(4)->widget("inviteBtn"));
    EXPECT_EQ(recorded(managers::GameManager::getInstance()->names.openInvite), 1);
}

}  // namespace
