#pragma once

#include <set>
#include <string>

#include "engine/scene/RefMap.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Sprite frames by name (the names sprite sheets give their pictures).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adding under a name that is taken replaces the frame.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // A missing name is logged and answers null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Without a log line.
    bool hasSpriteFrame(const std::string& name) const { return frames_.find(name) != nullptr; }
    void removeSpriteFrameByName(const std::string& name);
    // Also forgets which sheets were loaded.
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

    // Adds the frames of a sprite sheet (a property list, format in assets/README.md), each under its
    // name, on the sheet's texture from the director's texture cache: the given file, else the one
    // the sheet's metadata names (beside the sheet), else the sheet's name with ".png". A sheet added
    // before is not read again; a missing sheet and bad frames are logged and skipped.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const {
        return loadedSheets_.count(plist) > 0;
    }

private:
    SpriteFrameCache() = default;

    RefMap<SpriteFrame> frames_;
    std::set<std::string> loadedSheets_;
};

}  // namespace engine
