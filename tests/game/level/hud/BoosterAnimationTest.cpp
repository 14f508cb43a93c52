// The booster banner: its panel slides in with the booster's lines at one scale, holds, fades, and
// at the end resumes the level before calling its owner back, leaving nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/hud/BoosterAnimation.h"
#include "game/utils/OverlayScreen.h"

namespace {

using moxiban::testing::LevelPlayFixture;

// Plays one banner over a container of its own, so the children counted there are the banner's
// alone.
class BoosterAnimationTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        container_ = engine::Node::create();
        scene()->addChild(container_.get());
        banner_ = BoosterAnimation::create();
        record(managers::GameManager::getInstance()->names.totalUnPauseGame);
    }
    void play(const std::string& line1, const std::string& line2) {
        banner_->play(line1, line2, "doubleTip_appear", container_.get(), [this] { heardCallback(); });
    }
    // Both numbers are taken inside the callback because afterwards they would look the same in
    // whichever order things were done. "1 0" stands for one resume sent and no children left in
    // the container.
    void heardCallback() {
        // What the owner sees when it is called back: the level already resumed, the banner gone.
        callbacks_.push_back(
            std::to_string(count(managers::GameManager::getInstance()->names.totalUnPauseGame)) + " " +
            std::to_string(container_->getChildrenCount()));
    }
    // Searches below each child of the container for the tag. A widget with the tag that is not a
    // TextBMFont is passed over, and with no banner up the result is null.
    engine::ui::TextBMFont* line(int tag) const {
        for (auto* child : container_->getChildren()) {
            if (auto* found =
                    dynamic_cast<engine::ui::TextBMFont*>(engine::ui::Helper::seekWidgetByTag(child, tag)))
                return found;
        }
        return nullptr;
    }

    engine::RefPtr<engine::Node> container_;
    engine::RefPtr<BoosterAnimation> banner_;
    std::vector<std::string> callbacks_;
};

// The long first line has to shrink, and the short second line takes the same scale instead of
// keeping its own size.
TEST_F(BoosterAnimationTest, TheBannerShowsItsLinesAtOneScale) {
    play("A first line far too long to be shown at its own size on the banner", "Short");
    ASSERT_NE(line(BoosterAnimation::kLine1Tag), nullptr);
    ASSERT_NE(line(BoosterAnimation::kLine2Tag), nullptr);
    EXPECT_LT(line(BoosterAnimation::kLine1Tag)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(line(BoosterAnimation::kLine2Tag)->getScale(),
                    line(BoosterAnimation::kLine1Tag)->getScale());
    EXPECT_EQ(line(BoosterAnimation::kLine2Tag)->getString(), "Short");
    EXPECT_EQ(banner_->getArmature()->getParent(), container_.get());
    EXPECT_EQ(banner_->getArmature()->getLocalZOrder(), 200);
}

// Stopping one frame short of 2.2 s and then running that frame ties the end to the exact frame.
// The further second shows that the callback does not come twice.
TEST_F(BoosterAnimationTest, AtItsEndTheLevelResumesThenTheOwnerIsCalledBack) {
    play("Double cash", "for the next customers");
    EXPECT_EQ(container_->getChildrenCount(), 3u) << "backdrop, clip and panel";
    run(2.2f - kDt);
    EXPECT_TRUE(callbacks_.empty());
    EXPECT_EQ(count(managers::GameManager::getInstance()->names.totalUnPauseGame), 0);
    run(kDt);  // slide 0.4 s, hold 1.6 s, fade 0.2 s
    ASSERT_EQ(callbacks_.size(), 1u);
    EXPECT_EQ(callbacks_[0], "1 0");
    EXPECT_FALSE(banner_->isPlaying());
    run(1.0f);
    EXPECT_EQ(callbacks_.size(), 1u);
}

// Both calls pass the same callback, so one callback and one resume after 2.2 s show that the
// second call added neither. The same banner object can play again once it has ended, and an empty
// second line is accepted.
TEST_F(BoosterAnimationTest, ASecondBannerWhileOneIsUpIsRefused) {
    play("Special mix", "");
    play("Mood relief", "");
    run(2.2f);
    EXPECT_EQ(callbacks_.size(), 1u);
    EXPECT_EQ(count(managers::GameManager::getInstance()->names.totalUnPauseGame), 1);
    // Once it is over a new one plays.
    play("Mood relief", "");
    run(2.2f);
    EXPECT_EQ(callbacks_.size(), 2u);
}

}  // namespace
