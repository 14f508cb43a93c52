/*
 * Drives the director frame by frame and checks the order in which scene changes, queued work,
 * scheduled callbacks and releases happen. Scenes that record their own construction, enter, exit
 * and release in a shared vector let a test compare a whole frame's order in one expectation. A
 * scene replacement waits for the next frame, so a test requests one, looks at the still unchanged
 * state and then steps. Other tests cover stopping, ending and resetting the director, and the
 * visible area that each resolution policy yields.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using moxiban::testing::EngineFixture;

// A scene that writes its life into a shared log.
class LoggedScene : public Scene {
public:
    // The caller gets an autoreleased scene: unless something retains it, it goes when the frame's
    // pool drains.
    static LoggedScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* scene = new LoggedScene(name, log);
        scene->init();
        scene->autorelease();
        log->push_back(name + " built");
        return scene;
    }
    ~LoggedScene() override { log_->push_back(name_ + " released"); }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + " enter");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(name_ + " exit");
    }

private:
    LoggedScene(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    std::string name_;
    // Borrowed, and written to even from the destructor, so the vector must still exist when the
    // last scene is released.
    std::vector<std::string>* log_;
};

class DirectorTest : public EngineFixture {
protected:
    // Outlives the scenes the fixture's tear-down releases.
    std::vector<std::string> log;
};

TEST_F(DirectorTest, ReplaceSceneSwapsAtTheNextFrameAndReleasesTheOldSceneAfterTheNewEntered) {
    // Entering this scene and clearing its entries leaves a log that holds nothing but the swap
    // under test.
    director()->replaceScene(LoggedScene::create("first", &log));
    step(1);
    log.clear();
    Scene* first = scene();

    director()->replaceScene(LoggedScene::create("second", &log));
    EXPECT_EQ(director()->getRunningScene(), first) << "nothing changes before the next frame";
    EXPECT_EQ(log, (std::vector<std::string>{"second built"}));
    step(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"second built", "second enter", "first exit", "first released"}));
    // The old scene is destroyed by now, so first serves as an address to compare and must not be
    // dereferenced. The second scene was built while the first was alive, so the two addresses
    // cannot coincide.
    EXPECT_NE(director()->getRunningScene(), first);
}

TEST_F(DirectorTest, ASecondReplaceBeforeTheFrameSupersedesTheFirst) {
    director()->replaceScene(LoggedScene::create("a", &log));
    director()->replaceScene(LoggedScene::create("b", &log));
    step(1);
    // The scene that b displaces belongs to the fixture and does not write to this log, so no exit
    // entry appears.
    EXPECT_EQ(log, (std::vector<std::string>{"a built", "b built", "b enter", "a released"}))
        << "the superseded scene never enters and goes with the frame's autorelease pool";
}

TEST_F(DirectorTest, ACallbackMayReplaceTheSceneAndGoOnUsingIt) {
    Node* holder = Node::create();
    scene()->addChild(holder);
    holder->runAction(CallFunc::create([&] {
        director()->replaceScene(LoggedScene::create("next", &log));
        holder->setTag(5);  // the old scene and its nodes live until the next frame
    }));
    // This step runs the action, after the point in the frame where scene changes are applied; the
    // replacement therefore waits for the second step.
    step(1);
    // Must be read before the second step, which swaps out the scene that holds this node.
    EXPECT_EQ(holder->getTag(), 5);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"next built", "next enter"}));
}

TEST_F(DirectorTest, AnAutoreleasedObjectLivesUntilTheEndOfTheFrame) {
    // Reports its own destruction through a flag, so the test can tell when the pool let go
    // without touching the freed object.
    struct Probe : Node {
        bool* destroyed;
        explicit Probe(bool* d) : destroyed(d) {}
        ~Probe() override { *destroyed = true; }
    };
    bool destroyed = false;
    bool aliveInLaterCallback = false;
    Node* node = Node::create();
    scene()->addChild(node);
    // Both callbacks have zero delay and fire in the single step below: the first makes a probe
    // that nothing but the pool holds, the second looks at it later in the same frame.
    node->scheduleOnce([&](float) { (new Probe(&destroyed))->autorelease(); }, 0.0f, "make");
    node->scheduleOnce([&](float) { aliveInLaterCallback = !destroyed; }, 0.0f, "look");
    step(1);
    EXPECT_TRUE(aliveInLaterCallback);
    EXPECT_TRUE(destroyed);
}

TEST_F(DirectorTest, AFrameDrainsTheMainThreadQueueBeforeTimeMoves) {
    Node* node = Node::create();
    scene()->addChild(node);
    // This entry must stay absent: when updates run, node has already left the screen together
    // with its scene.
    node->schedule([&](float) { log.push_back("update"); }, "tick");
    MainThreadQueue::getInstance().post([&] {
        log.push_back("queued");
        director()->replaceScene(LoggedScene::create("posted", &log));
    });
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"queued", "posted built", "posted enter"}))
        << "the replacement posted from the queue applies in the same frame, before any update";
}

TEST_F(DirectorTest, StoppedAnimationSkipsFramesEntirely) {
    Node* node = Node::create();
    scene()->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    int queued = 0;
    director()->stopAnimation();
    MainThreadQueue::getInstance().post([&] { ++queued; });
    step(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(queued, 0);
    // The count is absolute, so this also relies on the fixture having run no frame before the
    // test body.
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    director()->startAnimation();
    step(1);
    // One frame after the restart gives one tick, not six: skipped frames are not made up for. The
    // posted task was held back during the stop, not dropped.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(queued, 1);
}

TEST_F(DirectorTest, EndRunsTheHostHandlerOnceAndStopsTheFramesForGood) {
    Node* node = Node::create();
    scene()->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    int ends = 0;
    director()->setEndHandler([&] { ++ends; });
    step(1);
    director()->end();
    director()->end();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(director()->hasEnded());
    // Starting the animation does not revive an ended director, so ticks keeps the 1 it got from
    // the step before end.
    director()->startAnimation();
    step(3);
    EXPECT_EQ(ticks, 1) << "an ended run has no more frames";

    director()->reset();
    // With the ended flag cleared, the next end would count again if a handler were still set;
    // that is what gives the unchanged 1 its meaning.
    EXPECT_FALSE(director()->hasEnded());
    director()->end();
    EXPECT_EQ(ends, 1) << "a reset forgets the handler";
}

TEST_F(DirectorTest, MainLoopWithoutArgumentsStepsTheAnimationInterval) {
    // Twelve frames of 1/24 s add up to the 0.5 s of the move, so it arrives with the last frame.
    director()->setAnimationInterval(1.0 / 24.0);
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(MoveTo::create(0.5f, Vec2(10.0f, 0.0f)));
    for (int i = 0; i < 12; ++i)
        director()->mainLoop();
    EXPECT_EQ(node->getPosition(), Vec2(10.0f, 0.0f));
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 24.0f);
}

// Has no fixture, so it sets up the view and the running scene itself. The opening reset brings
// the shared director to a known state, and the live count taken after it is what the closing
// reset must return to.
TEST(DirectorReset, FreesEverythingATestLeftBehind) {
    Director* director = Director::getInstance();
    director->reset();
    const auto baseline = Ref::liveCount();
    {
        director->setOpenGLView(GLView::create("reset"));
        Scene* first = Scene::create();
        director->runWithScene(first);
        Sprite* sprite = Sprite::create("picture.png");
        first->addChild(sprite);
        // The action, the scheduled callback, the listener and the observer are each a place where
        // something could stay behind. This action never finishes by itself, so it has to be
        // dropped from outside.
        sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        sprite->schedule([](float) {}, "tick");
        auto* listener = EventListenerCustom::create("e", [](EventCustom*) {});
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite);
        director->getEventDispatcher()->addCustomEventListener("global", [](EventCustom*) {});
        NotificationCenter::getInstance()->addObserver(
            sprite, [](Ref*) {}, "n");
        director->replaceScene(Scene::create());
        director->mainLoop(0.1f);
        // No frame follows this request, so reset has to drop a pending scene as well as the
        // running one.
        director->replaceScene(Scene::create());
    }
    director->reset();
    EXPECT_EQ(Ref::liveCount(), baseline);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_EQ(NotificationCenter::getInstance()->getObserverCount("n"), 0u);
}

// One row of the policy table: the frame and design sizes go in, and the visible size and origin
// are expected in design units.
struct PolicyCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of characters that
    // gtest accepts there.
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Size visibleSize;
    Vec2 visibleOrigin;
};

// Test names show the case, not the bytes.
void PrintTo(const PolicyCase& c, std::ostream* os) {
    *os << c.name;
}

class DesignResolution : public EngineFixture, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(DesignResolution, GivesTheVisibleSizeAndOriginOfItsPolicy) {
    const PolicyCase& c = GetParam();
    view()->setFrameSize(c.frame.width, c.frame.height);
    view()->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
    // The window size equals the design size under each policy in the table; the policy shows in
    // the visible area.
    EXPECT_EQ(director()->getWinSize(), c.design);
    EXPECT_NEAR(director()->getVisibleSize().width, c.visibleSize.width, 0.01f);
    EXPECT_NEAR(director()->getVisibleSize().height, c.visibleSize.height, 0.01f);
    EXPECT_NEAR(director()->getVisibleOrigin().x, c.visibleOrigin.x, 0.01f);
    EXPECT_NEAR(director()->getVisibleOrigin().y, c.visibleOrigin.y, 0.01f);
}

// NO_BORDER scales by the larger of the two frame-to-design ratios and crops the other axis
// evenly. For the tablet, 1536/780 is about 1.97 and 2048/960 about 2.13, so the visible width is
// 1536/2.133 = 720 and the origin (780 - 720)/2 = 30. In the wide frame the ratios are 2 and 1, so
// the height is cropped to 1000/2 = 500 with an origin of 250. SHOW_ALL and EXACT_FIT keep the
// whole design visible from (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Policies, DesignResolution,
    ::testing::Values(
        PolicyCase{
            "Tablet4x3NoBorder", {1536, 2048}, {780, 960}, ResolutionPolicy::NO_BORDER, {720, 960}, {30, 0}},
        PolicyCase{
            "Phone16x9ShowAll", {1080, 1920}, {640, 1136}, ResolutionPolicy::SHOW_ALL, {640, 1136}, {0, 0}},
        PolicyCase{"TallPhoneNoBorder",
                   {1080, 2340},
                   {780, 1136},
                   ResolutionPolicy::NO_BORDER,
                   {1080.0f * 1136.0f / 2340.0f, 1136},
                   {(780.0f - 1080.0f * 1136.0f / 2340.0f) / 2, 0}},
        PolicyCase{"WideFrameNoBorderCropsHeight",
                   {1000, 1000},
                   {500, 1000},
                   ResolutionPolicy::NO_BORDER,
                   {500, 500},
                   {0, 250}},
        PolicyCase{"ExactFit", {1080, 1920}, {640, 960}, ResolutionPolicy::EXACT_FIT, {640, 960}, {0, 0}}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return info.param.name; });

TEST_F(DirectorTest, ScenesTakeTheDesignSize) {
    view()->setDesignResolutionSize(780, 960, ResolutionPolicy::NO_BORDER);
    // This scene is never run, so it must already have its size when create returns.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(780, 960));
}

}  // namespace
}  // namespace engine
