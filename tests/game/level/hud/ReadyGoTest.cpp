// The ready-go caption opens the board 1.2 s after it starts, on the level's own clock.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "game/data/GameManager.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/hud/ReadyGo.h"

namespace {

using moxiban::testing::LevelPlayFixture;

const managers::GameEventNames& names() {
    return managers::GameManager::getInstance()->names;
}

using ReadyGoTest = LevelPlayFixture;

// The overlay exists but stays hidden until play. From there 1.2 x 60 = 72 updates must pass
// before the board opens, and the count of 1 shows that the event is sent once up to that point.
TEST_F(ReadyGoTest, OpensTheBoardOnePointTwoSecondsAfterItStarts) {
    engine::RefPtr<ReadyGo> readyGo(ReadyGo::createWithUI(scene()));
    ASSERT_TRUE(readyGo);
    EXPECT_FALSE(readyGo->getOverlay()->isVisible());
    EXPECT_EQ(readyGo->getOverlay()->getLocalZOrder(), 100);
    observe(names().activateBoard);

    readyGo->play();
    EXPECT_TRUE(readyGo->getOverlay()->isVisible());
    EXPECT_EQ(readyGo->getReadyLabel()->getString(), "Level 1");
    EXPECT_EQ(readyGo->getGoLabel()->getString(), "");
    EXPECT_EQ(framesUntilHeard(names().activateBoard, 200, [&readyGo](float dt) { readyGo->update(dt); }),
              72);
    EXPECT_EQ(count(names().activateBoard), 1);
}

// run gets no per-frame function here, so readyGo->update is not called. 3 s are 180 frames, well
// past the 72 the caption needs, so the silence shows that its time comes from update alone.
TEST_F(ReadyGoTest, WaitsWhileTheLevelIsNotUpdated) {
    engine::RefPtr<ReadyGo> readyGo(ReadyGo::createWithUI(scene()));
    observe(names().activateBoard);
    readyGo->play();
    run(3.0f);  // frames pass, but the caption's own clock is not ticked
    EXPECT_EQ(count(names().activateBoard), 0);
}

}  // namespace
