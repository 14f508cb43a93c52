#pragma once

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
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    RefMap<SpriteFrame> frames_;
};

}  // namespace engine
