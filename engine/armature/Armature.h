#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// A skeletal animation as a node: the armature of a name from ArmatureDataManager, with its bones
// and its playhead (`getAnimation`). Its node name is the armature's name and its content size the
// descriptor's. It advances on the director's scheduler while it is running (in the running scene)
// and not paused; `pause` freezes it, `resume` goes on. Removing it from its parent stops it
// advancing; added again, it goes on from where it was.
//
// A name the data manager does not know is logged and gives an empty armature: no bones, no
// movements (whatever it plays completes at once).
class Armature final : public Node {
public:
    static Armature* create(const std::string& name);
    ~Armature() override;

    using Node::init;
    bool init(const std::string& name);

    ArmatureAnimation* getAnimation() const { return animation_; }
    // Null for an armature without data.
    const ArmatureData* getArmatureData() const { return data_.get(); }
    // Null when the armature has no bone of that name.
    Bone* getBone(const std::string& name) const;
    const std::vector<RefPtr<Bone>>& getBones() const { return bones_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    friend class ArmatureAnimation;

    // Running and not paused.
    bool isAdvancing() const { return !isEffectivelyPaused(); }
    // The playing movement's step, apart from `update` so that a still armature's update stays a test.
    [[gnu::noinline]] void advance(float dt);

    std::shared_ptr<const ArmatureData> data_;
    std::vector<RefPtr<Bone>> bones_;
    ArmatureAnimation* animation_ = nullptr;
};

}  // namespace engine
