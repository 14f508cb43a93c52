/*
 * Checks how a clipping node holds its stencil: the stencil stays out of the child list, yet it
 * enters, exits and runs its actions together with the node that holds it. Settings are read back
 * through the getters. Refused or out-of-range input is recognised by the resulting value together
 * with a logged message.
 */
#include "engine/scene/ClippingNode.h"

#include <gtest/gtest.h>

#include "engine/scene/ActionInstant.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using moxiban::testing::LogCapture;

using ClippingNodeTest = moxiban::testing::EngineFixture;

TEST_F(ClippingNodeTest, KeepsItsStencilAndSettingsForInspection) {
    // A dark mask with two holes, as a tutorial builds it.
    DrawNode* holes = DrawNode::create();
    holes->drawSolidRect(Vec2(10, 20), Vec2(90, 100), Color4F(1, 1, 1, 1));
    holes->drawSolidRect(Vec2(200, 20), Vec2(280, 100), Color4F(1, 1, 1, 1));
    ClippingNode* mask = ClippingNode::create(holes);
    mask->setInverted(true);
    mask->setAlphaThreshold(0.0f);
    scene()->addChild(mask);
    step(1);

    ASSERT_EQ(mask->getStencil(), holes);
    EXPECT_TRUE(mask->isInverted());
    EXPECT_EQ(mask->getAlphaThreshold(), 0.0f);
    ASSERT_EQ(holes->getSolidRects().size(), 2u);
    EXPECT_EQ(holes->getSolidRects()[1].origin, Vec2(200, 20));
    // The stencil is not a child.
    EXPECT_EQ(mask->getChildrenCount(), 0u);
    EXPECT_EQ(holes->getParent(), nullptr);
}

TEST_F(ClippingNodeTest, StencilRunsWithTheClippingNode) {
    ClippingNode* clip = ClippingNode::create();
    DrawNode* first = DrawNode::create();
    // By the time setStencil(second) drops this node, step has drained the autorelease pool, so
    // this reference is what keeps the later isRunning call on a live object.
    RefPtr<DrawNode> keep(first);
    clip->setStencil(first);
    EXPECT_FALSE(first->isRunning());
    scene()->addChild(clip);
    EXPECT_TRUE(first->isRunning());

    // A stencil's actions run while the clipping node is on screen.
    bool ran = false;
    first->runAction(CallFunc::create([&] { ran = true; }));
    step(1);
    EXPECT_TRUE(ran);

    DrawNode* second = DrawNode::create();
    // Swapping on a running node takes effect at once: no frame passes between this call and the
    // checks below.
    clip->setStencil(second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(second->isRunning());
}

TEST_F(ClippingNodeTest, RefusesBadStencilsAndThresholds) {
    LogCapture log;
    ClippingNode* clip = ClippingNode::create();
    Node* child = Node::create();
    // Being in the scene gives child a parent, which is the reason setStencil refuses it and the
    // stencil stays null.
    scene()->addChild(child);
    clip->setStencil(child);
    EXPECT_EQ(clip->getStencil(), nullptr);
    EXPECT_TRUE(log.contains("has a parent"));

    // Values clamp to the nearer end: 1.5 becomes 1 and -0.5 becomes 0.
    clip->setAlphaThreshold(1.5f);
    EXPECT_EQ(clip->getAlphaThreshold(), 1.0f);
    clip->setAlphaThreshold(-0.5f);
    EXPECT_EQ(clip->getAlphaThreshold(), 0.0f);
    EXPECT_TRUE(log.contains("outside 0..1"));
}

}  // namespace
}  // namespace engine
