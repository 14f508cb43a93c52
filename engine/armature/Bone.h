#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Armature;

// A named part of an armature. Nothing is drawn: a bone is the name frame events are reported on.
class Bone : public Ref {
public:
    Bone(std::string name, Armature* armature) : name_(std::move(name)), armature_(armature) {}

    const std::string& getName() const { return name_; }
    // Null once the armature is gone.
    Armature* getArmature() const { return armature_; }

private:
    friend class Armature;

    std::string name_;
    Armature* armature_;
};

}  // namespace engine
