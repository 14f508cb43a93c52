#include "support/EngineFixture.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace moxiban::testing {

void EngineFixture::SetUp() {
    engine::Director* d = engine::Director::getInstance();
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
