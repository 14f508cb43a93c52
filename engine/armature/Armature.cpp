/*
 * Builds a node from named armature data, with one Bone for each bone name and one
 * ArmatureAnimation as its playhead. Entering the scene schedules updates and leaving it
 * unschedules them; each update passes the frame time to the animation only while that is playing.
 */
#include "engine/armature/Armature.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Static because the animation keeps the pointer it is given.
const AnimationData& noMovements() {
    static const AnimationData empty;
    return empty;
}

}  // namespace

Armature* Armature::create(const std::string& name) {
    auto* armature = new Armature();
    if (!armature->init(name)) {
        armature->release();
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

Armature::~Armature() {
    // Bones are reference counted and may outlive the armature, so their pointer back to it is
    // cleared.
    for (const RefPtr<Bone>& bone : bones_)
        bone->armature_ = nullptr;
    safeRelease(animation_);
}

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    setName(name);
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        log("Armature: no armature data named '%s'; an empty armature is used", name.c_str());
    } else {
        setContentSize(data_->contentSize);
        for (const std::string& bone : data_->bones) {
            auto* made = new Bone(bone, this);
            bones_.emplace_back(made);
            // The vector holds its own reference; this drops the one from `new`.
            made->release();
        }
    }
    safeRelease(animation_);
    // Made even without data, so the other methods can use the animation without a null test.
    animation_ = new ArmatureAnimation(this, data_ ? &data_->animation : &noMovements());
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    for (const RefPtr<Bone>& bone : bones_) {
        if (bone->getName() == name) return bone.get();
    }
    return nullptr;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt) {
    // Most armatures stand still most frames (a stopped or paused movement): nothing to advance, and
    // nothing to set up for it.
    if (animation_->isPlaying()) advance(dt);
}

void Armature::advance(float dt) {
    // Callbacks may remove and release this armature.
    RefPtr<Armature> keepAlive(this);
    animation_->update(dt);
}

}  // namespace engine
