// The end captions announce the level's end 2.56 s (level complete) or 0.96 s (a customer left)
// after they start.
#include <gtest/gtest.h>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "game/data/GameManager.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/hud/LevelComplete.h"

namespace {

using moxiban::testing::LevelPlayFixture;

const managers::GameEventNames& names() {
    return managers::GameManager::getInstance()->names;
}

using LevelCompleteTest = LevelPlayFixture;

// The caption is ticked by hand through update, and the end is heard on the first whole frame at
// or past its time: 2.56 x 60 = 153.6 gives 154, 0.96 x 60 = 57.6 gives 58.
TEST_F(LevelCompleteTest, EndCaptionsAnnounceTheEndOfTheLevel) {
    struct Case {
        bool customerLeft;
        int frames;  // 2.56 s and 0.96 s at 60 frames a second
        int completedSounds;
        const char* line2;
    };
    for (const Case& c : {Case{false, 154, 1, "Complete!"}, Case{true, 58, 0, "Too many customers left!"}}) {
        // Sounds and events from the case before would otherwise be counted in this one.
        forgetRecorded();
        clearSounds();
        engine::RefPtr<LevelComplete> caption(LevelComplete::createWithUI(scene()));
        ASSERT_TRUE(caption);
        record(names().gameManagerEnd);
        c.customerLeft ? caption->playCustomer() : caption->play();
        EXPECT_TRUE(caption->getOverlay()->isVisible());
        EXPECT_EQ(caption->getLine2()->getString(), c.line2);
        EXPECT_EQ(
            framesUntilHeard(names().gameManagerEnd, 400, [&caption](float dt) { caption->update(dt); }),
            c.frames)
            << c.customerLeft;
        EXPECT_EQ(played("audio/level_completed.mp3"), c.completedSounds);
        // Takes this case's overlay off the shared scene before the next caption is made.
        caption->getOverlay()->removeFromParent();
    }
}

TEST_F(LevelCompleteTest, LevelCompleteBurstsFourTimesOverItsFirstLine) {
    engine::RefPtr<LevelComplete> caption(LevelComplete::createWithUI(scene()));
    caption->play();
    int bursts = 0;
    int large = 0;
    // Bursts are counted straight after play, with no frame run, so they have to be there at once.
    // The cast leaves out children that are not particle systems; three of the four bursts are at
    // double scale.
    for (auto* child : caption->getOverlay()->getChildren()) {
        if (!dynamic_cast<engine::ParticleSystem*>(child)) continue;
        ++bursts;
        large += child->getScale() == 2.0f ? 1 : 0;
        EXPECT_EQ(child->getLocalZOrder(), 3);
    }
    EXPECT_EQ(bursts, 4);
    EXPECT_EQ(large, 3);
}

}  // namespace
