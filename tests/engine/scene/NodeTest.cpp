/*
 * Checks a node tree through its calls: how children are ordered and found, which additions are
 * refused, when nodes enter and exit, how transforms, opacity and colour pass from parent to
 * child, and when removed nodes are freed. Tests that depend on running state attach their tree to
 * the fixture's scene, while several others work on a detached one. A tree's parent holds its
 * children, so a test that detaches a node and goes on using it keeps a RefPtr across the gap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using moxiban::testing::EngineFixture;
using moxiban::testing::LogCapture;

// Flattens the child list to names, so that an order can be compared, and printed on failure, as
// one value.
std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren())
        names.push_back(child->getName());
    return names;
}

Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

class NodeTest : public EngineFixture {};

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    // b has z -1 and d has 0; a and c share 1, where a arrived first.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
    parent->reorderChild(parent->getChildByName("a"), 1);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "c", "a"}))
        << "a re-order is a new arrival";
    // Raising b from -1 to 5 on the child itself must re-sort the parent's list, just as
    // reorderChild does.
    parent->getChildByName("b")->setLocalZOrder(5);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "c", "a", "b"}));
}

// A re-order moves one child: behind the children at its new z-order, before those above it. Removals
// afterwards must still find each child at its new place.
TEST_F(NodeTest, AReorderedChildGoesBehindTheChildrenAtItsNewZOrder) {
    struct Case {
        const char* child;
        int z;
        std::vector<std::string> order;
    };
    // Each case starts from d, a1, a2, b, c1, c2, the order given by the z values in the loop
    // below. Two rows set the z a child already has: a1 still moves behind a2, while c2 is last
    // already and stays.
    const Case cases[] = {
        {"a1", 0, {"d", "a2", "a1", "b", "c1", "c2"}},  {"c2", 2, {"d", "a1", "a2", "b", "c1", "c2"}},
        {"c1", -1, {"d", "c1", "a1", "a2", "b", "c2"}}, {"d", 1, {"a1", "a2", "b", "d", "c1", "c2"}},
        {"b", 5, {"d", "a1", "a2", "c1", "c2", "b"}},   {"a2", -5, {"a2", "d", "a1", "b", "c1", "c2"}},
        {"c1", 0, {"d", "a1", "a2", "c1", "b", "c2"}},
    };
    for (const Case& c : cases) {
        // The removals below empty the parent, so each case needs a fresh one.
        RefPtr<Node> parent(Node::create());
        for (auto [name, z] : {std::pair{"a1", 0}, {"b", 1}, {"c1", 2}, {"d", -1}, {"a2", 0}, {"c2", 2}})
            parent->addChild(named(name), z);
        parent->getChildByName(c.child)->setLocalZOrder(c.z);
        EXPECT_EQ(childNames(parent.get()), c.order) << c.child << " to z " << c.z;
        std::vector<std::string> left = c.order;
        // These are the names of all six children, so the parent ends up empty. Comparing after
        // each removal points at the first one that takes out the wrong child.
        for (const char* name : {"b", "c2", "a1", "d", "c1", "a2"}) {
            parent->removeChildByName(name);
            std::erase(left, name);
            EXPECT_EQ(childNames(parent.get()), left)
                << c.child << " to z " << c.z << ", " << name << " removed";
        }
    }
}

TEST_F(NodeTest, LookupsByTagAndNameFindTheFirstDirectChild) {
    Node* parent = Node::create();
    Node* first = named("x");
    Node* grandchild = named("deep");
    // Both children named x share tag 7 and z 0, so arrival decides which is found. The
    // grandchild's tag 9 sits one level down, where a lookup on parent must not reach.
    parent->addChild(first, 0, 7);
    parent->addChild(named("x"), 0, 7);
    first->addChild(grandchild, 0, 9);
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByName("x"), first);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->getChildByTag<Scene*>(7), nullptr) << "the typed lookup checks the type";
    EXPECT_EQ(first->getTag(), 7);
}

TEST_F(NodeTest, AChildWithAParentOrAnAncestorIsRefused) {
    LogCapture log;
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    Node* other = Node::create();
    // A refused addChild must leave no trace: b keeps its parent and does not take tag 42.
    other->addChild(b, 0, 42);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_NE(b->getTag(), 42);
    // b is already below a, so accepting this would close a cycle, as would adding a to itself.
    // The count of 1 further down is b alone.
    b->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    a->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_TRUE(log.contains("already has a parent"));
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene()->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    // The scene's reference goes with the removal; this one keeps parent, and through it child,
    // alive for the last check.
    RefPtr<Node> keep(parent);
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, ChildrenMayChangeTheirSiblingsDuringEnter) {
    // Removes a sibling from inside onEnter, while the parent is still taking its children through
    // the enter step, so the parent must cope with a child list that shrinks meanwhile.
    struct Remover : Node {
        Node* victim = nullptr;
        void onEnter() override {
            Node::onEnter();
            if (victim) victim->removeFromParent();
        }
    };
    Node* parent = Node::create();
    auto* remover = new Remover();
    remover->autorelease();
    Node* victim = Node::create();
    remover->victim = victim;
    // At equal z, arrival puts remover ahead of victim, so the removed node is the later one in
    // the list.
    parent->addChild(remover);
    parent->addChild(victim);
    scene()->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_TRUE(remover->isRunning());
}

TEST_F(NodeTest, WorldTransformCombinesPositionAnchorScaleAndRotation) {
    Node* parent = Node::create();
    parent->setPosition(100.0f, 50.0f);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(20.0f, 10.0f));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(10.0f, 10.0f);
    parent->addChild(child);
    scene()->addChild(parent);

    // The child's centre sits at its position in the parent: (10, 10) -> world (120, 70).
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(10.0f, 5.0f)).fuzzyEquals(Vec2(120.0f, 70.0f), 1e-4f));
    EXPECT_TRUE(child->convertToNodeSpace(Vec2(120.0f, 70.0f)).fuzzyEquals(Vec2(10.0f, 5.0f), 1e-4f));
    EXPECT_TRUE(child->convertToNodeSpaceAR(Vec2(120.0f, 70.0f)).fuzzyEquals(Vec2::ZERO, 1e-4f));
    // The box is in the parent's space, so the parent's scale plays no part: the left edge is 10 -
    // 20/2 = 0 and the bottom 10 - 10/2 = 5.
    EXPECT_EQ(child->getBoundingBox(), Rect(0.0f, 5.0f, 20.0f, 10.0f));

    child->setRotation(90.0f);  // clockwise: the node's +x points down
    // Five units along the node's x become (0, -5) in the parent, doubled to -10 by its scale: 70
    // - 10 = 60.
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2(5.0f, 0.0f)).fuzzyEquals(Vec2(120.0f, 60.0f), 1e-3f));
    Rect turned = child->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 10.0f, 1e-3f);
    EXPECT_NEAR(turned.size.height, 20.0f, 1e-3f);

    // The flip turns +5 into -5 about the anchor, and the parent's scale doubles it: 120 - 10 =
    // 110.
    child->setScale(-1.0f, 1.0f);
    child->setRotation(0.0f);
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2(5.0f, 0.0f)).fuzzyEquals(Vec2(110.0f, 70.0f), 1e-4f))
        << "a negative x scale flips";
}

// A world transform asked for once is kept; each change on the node's chain must show in the next answer.
TEST_F(NodeTest, AKeptWorldTransformFollowsEveryChangeOnTheChain) {
    struct Chain {
        Node* top;
        Node* middle;
        Node* leaf;
        Node* other;
    };
    struct Case {
        const char* change;
        // A plain function pointer, so the lambdas below can capture nothing and work on the chain
        // passed in.
        void (*apply)(const Chain&);
        Vec2 world;
    };
    // Before a change the leaf's origin is at (100 + 0 + 1, 0 + 50 + 1) = (101, 51). Scaling the
    // middle doubles the leaf's offset (1, 1) to (2, 2), giving (102, 52). Turning the top by 180
    // degrees negates the offset (1, 51) from it, giving (99, -51). Under other, which stays at
    // the origin, (1, 51) is left.
    const Case cases[] = {
        {"the top moves", [](const Chain& c) { c.top->setPosition(200.0f, 0.0f); }, {201.0f, 51.0f}},
        {"the middle scales", [](const Chain& c) { c.middle->setScale(2.0f); }, {102.0f, 52.0f}},
        {"the leaf moves", [](const Chain& c) { c.leaf->setPosition(5.0f, 5.0f); }, {105.0f, 55.0f}},
        {"the top turns", [](const Chain& c) { c.top->setRotation(180.0f); }, {99.0f, -51.0f}},
        {"the middle changes parent",
         [](const Chain& c) {
             // Between the two parents neither holds middle, so this reference carries it across.
             RefPtr<Node> keep(c.middle);
             c.middle->removeFromParentAndCleanup(false);
             c.other->addChild(c.middle);
         },
         {1.0f, 51.0f}},
    };
    for (const Case& c : cases) {
        Chain chain{Node::create(), Node::create(), Node::create(), Node::create()};
        scene()->addChild(chain.top);
        scene()->addChild(chain.other);
        chain.top->addChild(chain.middle);
        chain.middle->addChild(chain.leaf);
        chain.top->setPosition(100.0f, 0.0f);
        chain.middle->setPosition(0.0f, 50.0f);
        chain.leaf->setPosition(1.0f, 1.0f);
        // Asking here makes the node compute its world transform before the change. Without this
        // query the check after apply could pass even if a change failed to invalidate a kept
        // result.
        ASSERT_TRUE(chain.leaf->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2(101.0f, 51.0f), 1e-3f));
        c.apply(chain);
        EXPECT_TRUE(chain.leaf->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(c.world, 1e-3f)) << c.change;
        // Detaching both roots keeps the chains of earlier cases from piling up in the shared
        // scene.
        chain.top->removeFromParent();
        chain.other->removeFromParent();
    }
}

TEST_F(NodeTest, IgnoringTheAnchorMakesThePositionTheBottomLeftCorner) {
    Node* node = Node::create();
    node->setContentSize(Size(100.0f, 40.0f));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(10.0f, 20.0f);
    EXPECT_EQ(node->getBoundingBox(), Rect(10.0f, 20.0f, 100.0f, 40.0f));
    // The anchor is the middle, at (10 + 50, 20 + 20) = (60, 40). Halving the size to 50 by 20
    // about that point puts the corner at (60 - 25, 40 - 10) = (35, 30).
    node->setScale(0.5f);
    EXPECT_EQ(node->getBoundingBox(), Rect(35.0f, 30.0f, 50.0f, 20.0f)) << "it still scales about its anchor";
}

TEST_F(NodeTest, ATouchConvertsIntoNodeSpace) {
    Node* node = Node::create();
    node->setPosition(200.0f, 300.0f);
    scene()->addChild(node);
    Touch touch;
    touch.setTouchInfo(0, Vec2(210.0f, 290.0f), Vec2::ZERO);
    // The node is neither scaled nor turned, so its position is simply subtracted: 210 - 200 = 10
    // and 290 - 300 = -10, a point below the node's origin.
    EXPECT_EQ(node->convertTouchToNodeSpace(&touch), Vec2(10.0f, -10.0f));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyFromCascadingParents) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade by default";

    parent->setCascadeOpacityEnabled(true);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child does not cascade";
    child->setCascadeOpacityEnabled(true);
    // The grandchild's own 255 leaves the child's displayed 64 unchanged, so the value passed down
    // is the displayed one, not the child's own 128.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    EXPECT_EQ(child->getOpacity(), 128) << "a node's own value is kept";

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(128, 255, 255));
    // Each channel multiplies separately: 255 * 128 / 255 = 128, 0 * 255 = 0 and 128 * 255 / 255 =
    // 128.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));

    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0) << "a child added later takes the cascade";
}

TEST_F(NodeTest, RemovalReleasesTheChild) {
    // Counted before parent exists, so parent must be gone at the end as well as its children.
    const auto before = Ref::liveCount();
    Node* parent = Node::create();
    scene()->addChild(parent);
    for (int i = 0; i < 3; ++i)
        parent->addChild(Node::create(), 0, i);
    // This frame drains the pool, after which the tree is what keeps these nodes alive.
    step(1);
    parent->removeChildByTag(1);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->removeFromParent();
    // One more frame lets go of anything the removals left to the pool before the count is
    // compared.
    step(1);
    EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace
}  // namespace engine
