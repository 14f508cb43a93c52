/*
 * Owns the running scene, the pending scene and the view by reference count, and steps the engine
 * one frame per mainLoop call. A scene change is only noted by replaceScene and carried out by
 * applyNextScene at a frame boundary, so the running scene is not swapped in the middle of an
 * update. The scheduler drives the action manager, which is registered there as a system-priority
 * target. That registration has to be repeated whenever the scheduler is emptied, as reset does.
 */
#include "engine/scene/Director.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Director* Director::getInstance() {
    // Kept until the process ends.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()),
      textureCache_(new TextureCache()) {
    scheduler_->scheduleUpdate(actionManager_, Scheduler::PRIORITY_SYSTEM, false);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    if (runningScene_ || nextScene_) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter, so that code run by the scene's callbacks already finds it as the
    // running scene, and a replaceScene made there becomes pending instead of starting another
    // first scene.
    runningScene_ = scene;
    Node::markGraphChanged();
    scene->onEnter();
    sceneEntered();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    if (!runningScene_ && !nextScene_) {
        runWithScene(scene);
        return;
    }
    if (scene == nextScene_) return;
    // This reference passes to runningScene_ in applyNextScene, or is dropped if another
    // replacement comes first.
    scene->retain();
    safeRelease(nextScene_);
    nextScene_ = scene;
}

void Director::applyNextScene() {
    Scene* old = runningScene_;
    runningScene_ = nextScene_;
    // Cleared before any callback runs: a replaceScene made in the new scene's onEnter is then
    // kept for the following frame.
    nextScene_ = nullptr;
    Node::markGraphChanged();
    // Replacing the running scene with itself neither enters nor exits it; only the extra
    // reference taken by replaceScene is given back.
    if (runningScene_ != old) runningScene_->onEnter();
    if (old && old != runningScene_) {
        old->onExit();
        old->cleanup();
    }
    safeRelease(old);
    if (runningScene_ != old) sceneEntered();
}

void Director::sceneEntered() {
    eventDispatcher_->dispatchCustomEvent(EVENT_AFTER_SET_NEXT_SCENE);
}

void Director::mainLoop() {
    mainLoop(static_cast<float>(animationInterval_));
}

void Director::mainLoop(float dt) {
    // Checked once per frame, so a frame in which end or stopAnimation is called still runs to its
    // finish.
    if (!animating_ || ended_) return;
    // Drained before the scene change, so a posted task that calls replaceScene gets its scene
    // entered in this same frame.
    MainThreadQueue::getInstance().drain();
    if (nextScene_) applyNextScene();
    ++totalFrames_;
    deltaTime_ = dt;
    scheduler_->update(dt);
    AudioEngine::update(dt);
    // Cleared last, so objects autoreleased during the updates stay alive until the frame is over.
    AutoreleasePool::getInstance().clear();
}

void Director::end() {
    if (ended_) return;
    // Set before the handler runs, so a nested end returns at once. startAnimation cannot revive
    // the loop either, since mainLoop tests this flag too.
    ended_ = true;
    animating_ = false;
    if (endHandler_) endHandler_();
}

void Director::setAnimationInterval(double interval) {
    if (interval <= 0.0) {
        log("Director::setAnimationInterval: invalid interval %g; kept %g", interval, animationInterval_);
        return;
    }
    animationInterval_ = interval;
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    safeRetain(view);
    safeRelease(view_);
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

void Director::reset() {
    safeRelease(nextScene_);
    if (Scene* scene = runningScene_) {
        // Detached before its callbacks, which therefore see no running scene.
        runningScene_ = nullptr;
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    Node::markGraphChanged();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    // unscheduleAll dropped the action manager's update as well; without this line no action would
    // advance after a reset.
    scheduler_->scheduleUpdate(actionManager_, Scheduler::PRIORITY_SYSTEM, false);
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    NotificationCenter::destroyInstance();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    textureCache_->removeAllTextures();
    MainThreadQueue::getInstance().clear();
    AudioEngine::reset();
    safeRelease(view_);
    GLView::setGLContextAttrs(GLContextAttrs());
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    ended_ = false;
    endHandler_ = nullptr;
    displayStats_ = false;
    totalFrames_ = 0;
    deltaTime_ = 0.0f;
    // Last, so that whatever the steps above autoreleased goes too.
    AutoreleasePool::getInstance().clear();
}

}  // namespace engine
