// The voice captions: praise words slide across, "kitchen fever" spins in with its armature and
// bursts and clears itself away; any other text shows nothing.
#include <gtest/gtest.h>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/hud/VOAnimation.h"
#include "game/level/hud/VOText.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/OverlayScreen.h"

namespace {

using moxiban::testing::LevelPlayFixture;

class VOTextTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        captions_ = VOText::create();
        ASSERT_TRUE(captions_);
        scene()->addChild(captions_.get(), 999);
    }
    engine::Node* title(const char* name) const { return LayoutParts::find(captions_->getLayout(), name); }
    // Looks at the five caption titles together, so a test sees both that the wanted one is up and
    // that no other is.
    int visibleTitles() const {
        int visible = 0;
        for (const char* name :
             {"kitchen_title", "fever_title", "good_title", "yummy_title", "wonderful_title"})
            visible += title(name)->isVisible() ? 1 : 0;
        return visible;
    }
    // Counts direct children; subclasses of T count too, because of the dynamic_cast.
    template <typename T>
    int childrenOf(engine::Node* parent) const {
        int found = 0;
        for (auto* child : parent->getChildren())
            found += dynamic_cast<T*>(child) ? 1 : 0;
        return found;
    }

    engine::RefPtr<VOText> captions_;
};

// The cases share one VOText, so each praise also has to start again from x = -100 after the one
// before has gone. It reaches the middle at 0.3 s and is hidden by 0.3 + 1.56 = 1.86 s.
TEST_F(VOTextTest, APraiseSlidesAcrossAndGoes) {
    struct Case {
        const char* voice;
        const char* title;
    };
    const float middle = director()->getVisibleSize().width / 2;
    for (const Case& c : {Case{"audio/vo_good.mp3", "good_title"}, Case{"audio/vo_yummy.mp3", "yummy_title"},
                          Case{"audio/vo_wonderful.mp3", "wonderful_title"}}) {
        captions_->showVOText(c.voice);
        engine::Node* shown = title(c.title);
        EXPECT_TRUE(shown->isVisible()) << c.voice;
        EXPECT_EQ(visibleTitles(), 1);
        EXPECT_FLOAT_EQ(shown->getPositionX(), -100.0f);
        run(0.3f);
        EXPECT_FLOAT_EQ(shown->getPositionX(), middle);
        EXPECT_EQ(shown->getOpacity(), 255);
        run(1.56f);  // nudge, hold and out: 1.86 s in all
        EXPECT_FALSE(shown->isVisible()) << c.voice;
    }
}

// Stops one frame before 0.3 + 2.1 = 2.4 s and then runs that frame, so the end is tied to the
// exact frame. The armature pointer is kept from the start because the last check asks it for its
// parent: it is off the layout by then, but still there to be asked.
TEST_F(VOTextTest, KitchenFeverSpinsInAndClearsItselfAway) {
    engine::Node* root = captions_->getLayout();
    captions_->showVOText("audio/vo_fever.mp3");
    EXPECT_TRUE(title("kitchen_title")->isVisible());
    EXPECT_TRUE(title("fever_title")->isVisible());
    EXPECT_FLOAT_EQ(title("kitchen_title")->getRotation(), 90.0f);
    EXPECT_EQ(childrenOf<OverlayScreen>(root), 1);
    EXPECT_EQ(childrenOf<engine::ParticleSystem>(root), 4);
    engine::Armature* armature = captions_->getAnimation()->getArmature();
    EXPECT_EQ(armature->getParent(), root);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), VOAnimation::kAppear);

    run(0.3f);
    EXPECT_FLOAT_EQ(title("kitchen_title")->getRotation(), 0.0f);
    run(2.1f - kDt);
    EXPECT_TRUE(captions_->getAnimation()->isKitchenShown());
    run(kDt);  // 2.4 s: four scales and the hold
    EXPECT_FALSE(captions_->getAnimation()->isKitchenShown());
    EXPECT_EQ(visibleTitles(), 0);
    EXPECT_EQ(childrenOf<OverlayScreen>(root), 0);
    EXPECT_EQ(armature->getParent(), nullptr);
}

// The second caption starts 1 s into the first, and the count of 1 shows that the first one's
// overlay went at once. The 2.4 s are counted from the second call, 3.4 s from the first, and must
// leave no overlay behind.
TEST_F(VOTextTest, AKitchenCaptionOverAnotherReplacesIt) {
    captions_->showVOText("audio/vo_fever.mp3");
    run(1.0f);
    captions_->showVOText("audio/vo_fever.mp3");
    EXPECT_EQ(childrenOf<OverlayScreen>(captions_->getLayout()), 1);
    run(2.4f);
    EXPECT_EQ(childrenOf<OverlayScreen>(captions_->getLayout()), 0);
}

// The text has to match a whole voice path: a title's own name and a known path with a trailing
// space are near misses that must do nothing.
TEST_F(VOTextTest, AnyOtherTextShowsNothing) {
    for (const char* text : {"audio/tiles_match.mp3", "", "good_title", "audio/vo_good.mp3 "})
        captions_->showVOText(text);
    EXPECT_EQ(visibleTitles(), 0);
    EXPECT_EQ(childrenOf<OverlayScreen>(captions_->getLayout()), 0);
}

}  // namespace
