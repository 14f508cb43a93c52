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
    if (animation_) boardcontent::setMovementCallback(animation_, nullptr);
    engine::safeRelease(animation_);
    engine::safeRelease(node_);
}

bool Blender::init(engine::Node* node) {
    FObject::init(node);
    engine::safeRetain(node);
    engine::safeRelease(node_);
    node_ = node;
    animation_ = boardcontent::createArmature("_TR/_anims/blender_allAnim");
    animation_->retain();
    node_->addChild(animation_);
    return true;
}

void Blender::playOn() {
    boardcontent::stop(animation_);
    boardcontent::setSpeedScale(animation_, 0.5f);
    boardcontent::play(animation_, "blender_on");
}

void Blender::playOff() {
    boardcontent::stop(animation_);
    boardcontent::setSpeedScale(animation_, 0.5f);
    boardcontent::play(animation_, "blender_off");
}
