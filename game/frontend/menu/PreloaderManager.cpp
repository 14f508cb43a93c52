/*
 * Works through three queues of asset jobs in small steps on the director's scheduler and calls a
 * completion when they are empty. Jobs are added first, then start resumes the paused callback,
 * and update reports progress and hands the step to the first queue that has work. busy_ marks an
 * asynchronous load under way and holds back all three queues until its callback clears it.
 * Finished jobs are counted against the total for the progress.
 */
#include "game/frontend/menu/PreloaderManager.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/utils/ConnectionStateManager.h"

namespace managers {

PreloaderManager* PreloaderManager::create() {
    auto* manager = new PreloaderManager();
    manager->autorelease();
    return manager;
}

// The callback is registered paused and waits for start. It holds a plain `this`, which is why the
// destructor unschedules it.
PreloaderManager::PreloaderManager() {
    engine::Director::getInstance()->getScheduler()->scheduleUpdateCallback([this](float dt) { update(dt); },
                                                                            this, 0, true);
    // update does nothing while the background flag is set, so a stale flag would hold up the
    // loading.
    ConnectionStateManager::getInstance()->setInBackground(false);
}

PreloaderManager::~PreloaderManager() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void PreloaderManager::addImage(const std::string& name) {
    images_.push_back(name);
    ++totalJobs_;
}

void PreloaderManager::addSpriteFrames(const std::string& sheet, const std::string& texture) {
    sheets_.emplace_back(sheet, texture);
    ++totalJobs_;
}

void PreloaderManager::addArmature(const std::string& name) {
    armatures_.push_back(name);
    ++totalJobs_;
}

void PreloaderManager::start(Completion completion) {
    completion_ = std::move(completion);
    start();
}

// The overloads build on each other: each keeps its callback and passes the rest on. The one
// without progress leaves an earlier progress callback in place.
void PreloaderManager::start(Progress progress, Completion completion) {
    progress_ = std::move(progress);
    start(std::move(completion));
}

void PreloaderManager::start() {
    if (running_) return;
    finishedJobs_ = 0;
    busy_ = false;
    running_ = true;
    engine::Director::getInstance()->getScheduler()->resumeTarget(this);
}

void PreloaderManager::stop() {
    completion_ = nullptr;
    progress_ = nullptr;
    running_ = false;
    engine::Director::getInstance()->getScheduler()->pauseTarget(this);
}

float PreloaderManager::getProgress() const {
    // An empty queue counts as done, which also avoids a division by zero. With 3 of 12 jobs
    // finished the result is 0.25.
    if (totalJobs_ <= 0) return 1.0f;
    return static_cast<float>(finishedJobs_) / static_cast<float>(totalJobs_);
}

void PreloaderManager::update(float /*dt*/) {
    if (ConnectionStateManager::getInstance()->isInBackground()) return;
    // The counter rises to 1, 2 and 3 on three skipped frames; the fourth finds 3, resets it and
    // does the step.
    if (frameCounter_ < kFrameInterval) {
        ++frameCounter_;
        return;
    }
    frameCounter_ = 0;
    if (progress_) progress_(getProgress());
    // The order of the calls is the order of the queues. While any load is under way, an
    // armature's included, processImage answers true and the step ends there, so the later queues
    // are not touched.
    if (processImage() || processSprite() || processArmature()) return;
    running_ = false;
    engine::Director::getInstance()->getScheduler()->pauseTarget(this);
    // Taken first: the completion usually ends the owner, and with it this manager's callbacks.
    Completion completion = std::move(completion_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a
    // completion that calls start can then set a new one.
    completion_ = nullptr;
    if (completion) completion();
}

bool PreloaderManager::processImage() {
    if (busy_) return true;
    if (images_.empty()) return false;
    busy_ = true;
    const std::string name = images_.front();
    images_.pop_front();
    // The reference held by the callback keeps the manager alive until the load answers, even if
    // its owner has let it go.
    engine::Director::getInstance()->getTextureCache()->addImageAsync(
        name, [self = engine::RefPtr<PreloaderManager>(this), name](engine::Texture2D* texture) {
            self->loadImageCallBack(name, texture);
        });
    return true;
}

bool PreloaderManager::processSprite() {
    if (sheets_.empty()) return false;
    // The pair is copied, not referenced, because pop_front destroys the element.
    const auto [sheet, texture] = sheets_.front();
    sheets_.pop_front();
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(sheet, texture);
    if (!frames->isSpriteFramesWithFileLoaded(sheet))
        engine::log("PreloaderManager: the sprite sheet '%s' could not be loaded", sheet.c_str());
    // Loading a sheet is synchronous, so the job is counted here and busy_ stays untouched.
    ++finishedJobs_;
    return true;
}

bool PreloaderManager::processArmature() {
    if (busy_) return true;
    if (armatures_.empty()) return false;
    busy_ = true;
    const std::string name = armatures_.front();
    armatures_.pop_front();
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(
        name, [self = engine::RefPtr<PreloaderManager>(this), name](float progress) {
            self->loadArmatureCallBack(name, progress);
        });
    return true;
}

void PreloaderManager::loadImageCallBack(const std::string& name, engine::Texture2D* texture) {
    if (!texture) engine::log("PreloaderManager: the image '%s' could not be loaded", name.c_str());
    // Cleared for a failed image too; otherwise busy_ would stay set and the queue would stop
    // here.
    busy_ = false;
    ++finishedJobs_;
}

void PreloaderManager::loadArmatureCallBack(const std::string& name, float progress) {
    // The loader may report more than once for a file: 0.5 is ignored, and 1 ends the job.
    if (progress < 1.0f) return;
    if (!engine::ArmatureDataManager::getInstance()->isFileLoaded(name))
        engine::log("PreloaderManager: the skeletal animation '%s' could not be loaded", name.c_str());
    busy_ = false;
    ++finishedJobs_;
}

}  // namespace managers
