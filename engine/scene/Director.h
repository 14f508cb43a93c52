#pragma once

#include <functional>
#include <utility>

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;
class TextureCache;

// Runs the scenes and the frames. Time moves only when the caller says so: `mainLoop(dt)` is one
// frame of exactly dt seconds. Nothing reads the wall clock.
//
// A frame: drain the main-thread queue; apply a pending scene replacement; advance the global
// scheduler by dt (the global action manager runs first, then every scheduled update and timer);
// drain the autorelease pool. While the animation is stopped a frame does nothing at all.
class Director {
public:
    // The custom event dispatched once a scene has entered as the running one (the first scene, or a
    // replacement at the start of a frame), after its `onEnter`.
    static constexpr const char* EVENT_AFTER_SET_NEXT_SCENE = "director_after_set_next_scene";

    static Director* getInstance();

    // Enters the first scene at once. With a scene already running it replaces it instead.
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame: the new scene enters, then the old one exits,
    // is cleaned up and released. A second replacement before then supersedes the first (whose
    // scene is released unused).
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // The scene a replacement asked for that takes over at the next frame's start; null when none.
    Scene* getNextScene() const { return nextScene_; }

    void mainLoop();  // one frame of the animation interval
    void mainLoop(float dt);

    // The frame interval the host (the runner, a test) steps at; 1/60 s unless set.
    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Ends the run, as the host's activity finishing does: frames stop for good and the host's end
    // handler runs, once (it ends the process; without one nothing more happens).
    void end();
    bool hasEnded() const { return ended_; }
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    unsigned int getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The design size (zero without a view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    TextureCache* getTextureCache() const { return textureCache_; }

    // Back to the state of a fresh process, for tests: the running and pending scenes are exited,
    // cleaned up and released; the global scheduler, action manager and event dispatcher are
    // emptied; the notification centre, the texture and sprite-frame caches and the main-thread
    // queue are cleared; the view is dropped; interval, statistics and animation are reset; the
    // autorelease pool is drained; an end is forgotten, and so is the end handler.
    void reset();

private:
    Director();
    void applyNextScene();
    void sceneEntered();

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    GLView* view_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    TextureCache* textureCache_ = nullptr;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool ended_ = false;
    std::function<void()> endHandler_;
    bool displayStats_ = false;
    unsigned int totalFrames_ = 0;
    float deltaTime_ = 0.0f;
};

}  // namespace engine
