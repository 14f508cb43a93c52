#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {
class Texture2D;
}

namespace managers {

// The loading scene's queue of asset jobs: textures (loaded asynchronously), sprite sheets
// (synchronously) and skeletal animations (asynchronously), first added first loaded, images before
// sheets before armatures. One job at a time, one step every fourth frame on the director's scheduler,
// and none while the application is in the background. Every job answers, a failed one with a log
// line naming its file, so the queue always reaches its end.
class PreloaderManager : public engine::Ref {
public:
    // Frames skipped between two steps.
    static constexpr int kFrameInterval = 3;
    using Completion = std::function<void()>;
    using Progress = std::function<void(float fraction)>;

    // Paused until `start`; autoreleased.
    static PreloaderManager* create();
    ~PreloaderManager() override;

    void addImage(const std::string& name);
    void addSpriteFrames(const std::string& sheet, const std::string& texture);
    void addArmature(const std::string& name);

    // Keeps the callbacks and starts; `progress` hears the fraction of the jobs done (1 with none
    // queued) before each step.
    void start(Completion completion);
    void start(Progress progress, Completion completion);
    // A paused manager starts stepping with the finished count and busy flag reset; a running one goes on.
    void start();
    // The owner goes: no more steps and no callbacks; a load under way still counts when it answers.
    void stop();

    // Each starts or performs at most one job; true when one was started, performed or is under way.
    bool processImage();
    bool processSprite();
    bool processArmature();

    bool isRunning() const { return running_; }
    bool isBusy() const { return busy_; }
    int getTotalJobs() const { return totalJobs_; }
    int getFinishedJobs() const { return finishedJobs_; }
    float getProgress() const;

private:
    PreloaderManager();

    // The per-frame step.
    void update(float dt);
    void loadImageCallBack(const std::string& name, engine::Texture2D* texture);
    void loadArmatureCallBack(const std::string& name, float progress);

    int frameCounter_ = 0;
    std::deque<std::string> images_;
    std::deque<std::pair<std::string, std::string>> sheets_;
    std::deque<std::string> armatures_;
    bool busy_ = false;
    bool running_ = false;
    int totalJobs_ = 0;
    int finishedJobs_ = 0;
    Completion completion_;
    Progress progress_;
};

}  // namespace managers
