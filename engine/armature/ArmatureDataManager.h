#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

// The armature descriptors read so far, by armature name (a file may declare several armatures;
// the name comes from the file, not from its path). A file is read once: adding it again only
// reports.
//
// Asynchronous adds read the file on the main loop after at least one whole frame (see
// LaterFrame.h) and then call back with the progress of that add: 1 when done. The form with a
// sprite sheet takes two frames, one per part, and reports 0.5 after the sheet. A file that cannot
// be read is logged and still reports 1, so a loader waiting for it goes on.
class ArmatureDataManager {
public:
    using ProgressCallback = std::function<void(float progress)>;

    static ArmatureDataManager* getInstance();
    // Drops the instance and everything it read (tests).
    static void destroyInstance();

    // Reads the descriptor now. Answers whether it was (or had been) read.
    bool addArmatureFileInfo(const std::string& configFilePath);
    // Loads the sprite sheet (plist with its image) into the sprite-frame cache, then the descriptor.
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    void addArmatureFileInfoAsync(const std::string& configFilePath, ProgressCallback callback);
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFilePath, ProgressCallback callback);

    // Null when no file read so far declares the armature.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    const AnimationData* getAnimationData(const std::string& name) const;
    bool isFileLoaded(const std::string& configFilePath) const { return files_.count(configFilePath) > 0; }
    size_t getArmatureCount() const { return armatures_.size(); }

private:
    ArmatureDataManager() = default;

    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    std::set<std::string> files_;
};

}  // namespace engine
