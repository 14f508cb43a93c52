/*
 * Gives each test an engine in a known state and drives it by hand: frames run only when a test
 * steps them, and touches go straight into the view. Node positions are turned into screen points
 * first, so touches enter in the coordinates the view takes.
 */
#include "support/EngineFixture.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace moxiban::testing {

void EngineFixture::SetUp() {
    engine::Director* d = engine::Director::getInstance();
    // Clears what an earlier test may have left, before the new view and scene are attached.
    d->reset();
    engine::ArmatureDataManager::destroyInstance();
    engine::GLView* glView = engine::GLView::createWithFrameSize("test", kFrameSize);
    d->setOpenGLView(glView);
    d->runWithScene(engine::Scene::create());
}

void EngineFixture::TearDown() {
    engine::Director::getInstance()->reset();
    engine::ArmatureDataManager::destroyInstance();
}

void EngineFixture::step(int frames) {
    step(frames, static_cast<float>(director()->getAnimationInterval()));
}

void EngineFixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        director()->mainLoop(dt);
}

engine::Vec2 EngineFixture::screenPoint(const engine::Node* node) const {
    const engine::Size& size = node->getContentSize();
    // The middle is taken in the node's own space: a content size of 100 by 40 gives (50, 20).
    return screenPoint(node, engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

engine::Vec2 EngineFixture::screenPoint(const engine::Node* node, const engine::Vec2& local) const {
    return view()->convertToScreen(node->convertToWorldSpace(local));
}

void EngineFixture::touchBegin(const engine::Vec2& screen, int id) {
    view()->handleTouchBegin(id, screen.x, screen.y);
}

void EngineFixture::touchMove(const engine::Vec2& screen, int id) {
    view()->handleTouchMove(id, screen.x, screen.y);
}

void EngineFixture::touchEnd(const engine::Vec2& screen, int id) {
    view()->handleTouchEnd(id, screen.x, screen.y);
}

void EngineFixture::tap(const engine::Node* node) {
    // Worked out once, so the touch ends where it began even if the node moves in response. No
    // frame runs between the two.
    const engine::Vec2 point = screenPoint(node);
    touchBegin(point);
    touchEnd(point);
}

engine::Director* EngineFixture::director() const {
    return engine::Director::getInstance();
}

engine::GLView* EngineFixture::view() const {
    return director()->getOpenGLView();
}

engine::Scene* EngineFixture::scene() const {
    return director()->getRunningScene();
}

}  // namespace moxiban::testing
