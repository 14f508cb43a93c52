/*
 * Caches parsed armatures by name and remembers which paths were read, so a repeated add touches
 * no file. The asynchronous forms only postpone the synchronous work to later frames and report
 * progress around it. Nothing here locks, so the instance and its maps must be used from one
 * thread.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LaterFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

// Returns a reference to the static pointer, so that creation and destruction can both assign it.
ArmatureDataManager*& instance() {
    static ArmatureDataManager* manager = nullptr;
    return manager;
}

void report(const ArmatureDataManager::ProgressCallback& callback, float progress) {
    if (callback) callback(progress);
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!instance()) instance() = new ArmatureDataManager();
    return instance();
}

// Does nothing harmful without an instance. The next getInstance starts empty, and manager
// pointers fetched earlier dangle.
void ArmatureDataManager::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath) {
    if (isFileLoaded(configFilePath)) return true;
    if (configFilePath.empty()) {
        log("ArmatureDataManager: empty descriptor path");
        return false;
    }
    std::string text = FileUtils::getInstance()->getStringFromFile(configFilePath);
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
    // An unreadable and an empty file both end here. The path is not recorded, so a later call
    // tries again.
    if (text.empty() || !parseArmatureDescriptor(text, configFilePath, armatures)) {
        log("ArmatureDataManager: no armature data read from '%s'", configFilePath.c_str());
        return false;
    }
    for (auto& armature : armatures) {
        if (armatures_.count(armature->name)) {
            log("ArmatureDataManager: '%s' declares armature '%s' again; the new one replaces it",
                configFilePath.c_str(), armature->name.c_str());
        }
        // std::move is only a cast, so the name is still readable for the key; the pointer moves
        // in the assignment. Holders of a replaced armature's shared_ptr keep the old data.
        armatures_[armature->name] = std::move(armature);
    }
    files_.insert(configFilePath);
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath) {
    // Runs on every call, even when the descriptor was read before. The result reflects the
    // descriptor alone.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
    return addArmatureFileInfo(configFilePath);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFilePath,
                                                   ProgressCallback callback) {
    // The task finds the manager when it runs: the instance may have been replaced meanwhile.
    runOnLaterFrame([configFilePath, callback = std::move(callback)] {
        ArmatureDataManager::getInstance()->addArmatureFileInfo(configFilePath);
        report(callback, 1.0f);
    });
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                                   const std::string& configFilePath,
                                                   ProgressCallback callback) {
    runOnLaterFrame([imagePath, plistPath, configFilePath, callback = std::move(callback)] {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
        // The callback is used here and copied into the posted task, so one callback receives 0.5
        // and then 1.
        report(callback, 0.5f);
        // The descriptor when the next frame starts.
        MainThreadQueue::getInstance().post([configFilePath, callback] {
            ArmatureDataManager::getInstance()->addArmatureFileInfo(configFilePath);
            report(callback, 1.0f);
        });
    });
}

// The caller shares ownership, so the data outlives a replacement or the manager itself.
std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto found = armatures_.find(name);
    return found == armatures_.end() ? nullptr : found->second;
}

// Not owning: the pointer lasts only while the ArmatureData around it does. Hold the result of
// getArmatureData to keep it valid after a redeclaration.
const AnimationData* ArmatureDataManager::getAnimationData(const std::string& name) const {
    auto found = armatures_.find(name);
    return found == armatures_.end() ? nullptr : &found->second->animation;
}

}  // namespace engine
