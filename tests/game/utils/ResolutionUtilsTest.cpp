/*
 * Checks how the screen's shape selects the design size, the scaling policy and the offsets, and
 * how those offsets move nodes. The values belong to a shared instance that is worked out for the
 * current frame size, so the frame must be set before the instance is first requested. Destroying
 * the instance is what makes the next request calculate again.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "game/utils/ResolutionUtils.h"
#include "support/EngineFixture.h"

using gameUtils::ResolutionUtils;

namespace {

class ResolutionTest : public moxiban::testing::EngineFixture {
protected:
    // A surviving instance would carry this test's frame size into the next test.
    void TearDown() override {
        ResolutionUtils::destroyInstance();
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(ResolutionTest, DesignSizeFollowsTheScreenShape) {
    struct Case {
        float width, height;
        const char* ratio;
        engine::Size design;
        engine::ResolutionPolicy policy;
        float offsetX, offsetY;
    };
    using engine::ResolutionPolicy;
    // The offsets are half of what the design size has beyond 640 x 960: (780 - 640) / 2 = 70
    // across and (1136 - 960) / 2 = 88 up. The ratio names the longer side first whichever way the
    // screen is turned, so 1080 x 1920, divided by 120, gives 16:9.
    const Case cases[] = {
        {1536, 2048, "4:3", {780, 960}, ResolutionPolicy::NO_BORDER, 70, 0},
        {1080, 1920, "16:9", {640, 1136}, ResolutionPolicy::SHOW_ALL, 0, 88},
        {1080, 2340, "13:6", {780, 1136}, ResolutionPolicy::NO_BORDER, 70, 88},
        {640, 960, "3:2", {640, 960}, ResolutionPolicy::SHOW_ALL, 0, 0},
        {1136, 640, "71:40", {640, 1136}, ResolutionPolicy::NO_BORDER, 0, 88},
        // No frame yet (a headless default): no ratio, so the tall size without borders.
        {0, 0, "0:0", {780, 1136}, ResolutionPolicy::NO_BORDER, 70, 88},
    };
    for (const Case& c : cases) {
        ResolutionUtils::destroyInstance();
        view()->setFrameSize(c.width, c.height);
        EXPECT_EQ(ResolutionUtils::calculateResolution(c.width, c.height), c.ratio);
        auto* utils = ResolutionUtils::getInstance();
        EXPECT_EQ(utils->getDesignSize().width, c.design.width) << c.ratio;
        EXPECT_EQ(utils->getDesignSize().height, c.design.height) << c.ratio;
        EXPECT_EQ(utils->getPolicy(), c.policy) << c.ratio;
        EXPECT_EQ(view()->getDesignResolutionSize().width, c.design.width) << c.ratio;
        EXPECT_EQ(utils->getOffsetX(), c.offsetX) << c.ratio;
        EXPECT_EQ(utils->getOffsetY(), c.offsetY) << c.ratio;
    }
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 24.0);
}

TEST_F(ResolutionTest, ScreensMoveEdgeWidgetsByTheOffsets) {
    view()->setFrameSize(1080, 2340);
    auto* utils = ResolutionUtils::getInstance();
    auto* node = engine::Node::create();
    node->setPosition(10, 20);
    // Adds the offsets 70 and 88 to (10, 20), giving (80, 108); the inverse and down calls
    // subtract them again.
    utils->fixPosition(node);
    EXPECT_EQ(node->getPosition(), engine::Vec2(80, 108));
    utils->fixPositionXInverse(node);
    utils->fixPositionYDown(node);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 20));
    utils->fixPositionX(node);
    utils->fixPositionY(node);
    EXPECT_EQ(node->getPosition(), engine::Vec2(80, 108));
}
