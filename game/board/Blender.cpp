/*
 * Wraps the blender armature in a node and switches it between its on and off movements, each
 * restarted at half speed, so one second of animation takes two.
 */
#include "game/board/Blender.h"

#include "engine/scene/Node.h"
#include "game/board/BoardContent.h"

Blender* Blender::create() {
    auto* blender = new Blender();
    blender->init(engine::Node::create());
    blender->autorelease();
    return blender;
}

Blender::~Blender() {
    // The armature can outlive the blender if others hold it, so its callback is cleared here.
    if (animation_) boardcontent::setMovementCallback(animation_.get(), nullptr);
}

bool Blender::init(engine::Node* node) {
    FObject::init(node);
    node_ = node;
    animation_ = boardcontent::createArmature("_TR/_anims/blender_allAnim");
    node_->addChild(animation_.get());
    return true;
}

void Blender::playOn() {
    boardcontent::stop(animation_.get());
    boardcontent::setSpeedScale(animation_.get(), 0.5f);
    boardcontent::play(animation_.get(), "blender_on");
}

void Blender::playOff() {
    boardcontent::stop(animation_.get());
    boardcontent::setSpeedScale(animation_.get(), 0.5f);
    boardcontent::play(animation_.get(), "blender_off");
}
