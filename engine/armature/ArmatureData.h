#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// A named mark on a movement's timeline, reported to the frame-event callback when the playhead
// reaches its frame.
struct FrameEventData {
    int frame = 0;
    std::string name;
    std::string bone;
};

// One movement (an animation clip). Frames are 1/60 s long at speed scale 1.
struct MovementData {
    std::string name;
    // Frames 0 .. duration - 1; at least 1.
    int duration = 1;
    bool loop = false;
    // The blend into the movement, in frames, used when `play` is given none.
    int durationTo = 0;
    // By frame; events of one frame in the order the file lists them.
    std::vector<FrameEventData> frameEvents;
};

// The movements of one armature, in the order the file lists them (`playWithIndex` counts in that
// order).
class AnimationData {
public:
    AnimationData() = default;
    explicit AnimationData(std::string name) : name_(std::move(name)) {}

    const std::string& getName() const { return name_; }
    // Null when the armature has no movement of that name.
    const MovementData* getMovement(const std::string& name) const;
    const MovementData* getMovementAt(int index) const;
    int getMovementCount() const { return static_cast<int>(movements_.size()); }
    const std::vector<std::string>& getMovementNames() const { return names_; }

    // Answers false (and keeps the first) when the name is taken.
    bool addMovement(MovementData movement);

private:
    std::string name_;
    std::vector<MovementData> movements_;
    std::vector<std::string> names_;
    // Hashed: a movement is looked up by name at every play.
    std::unordered_map<std::string, size_t> index_;
};

// What an armature descriptor declares for one armature.
struct ArmatureData {
    std::string name;
    Size contentSize;
    // Declared bones, then those that only frame events name; never empty.
    std::vector<std::string> bones;
    AnimationData animation;
};

// Reads the armatures of a descriptor (format in assets/README.md). Bad entries are logged with
// `source` and skipped; a text that is not a descriptor answers false.
bool parseArmatureDescriptor(const std::string& text, const std::string& source,
                             std::vector<std::shared_ptr<const ArmatureData>>& armatures);

}  // namespace engine
