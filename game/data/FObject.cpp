/*
 * Gives each initialised object its own clock and walks lists of child objects. `init` hangs the
 * action manager on the private scheduler, so one `update` call moves the object's actions and
 * then its children.
 */
#include "game/data/FObject.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

FObject::FObject() = default;

FObject::FObject(engine::Node* node) {
    init(node);
}

FObject::~FObject() {
    for (auto* child : children_)
        child->release();
    children_.clear();
}

bool FObject::init(engine::Node* node) {
    node_ = node;
    auto* scheduler = new engine::Scheduler();
    auto* actionManager = new engine::ActionManager();
    scheduler_ = scheduler;
    actionManager_ = actionManager;
    scheduler->release();  // the pointers hold their own references
    actionManager->release();
    scheduler_->scheduleUpdate(actionManager_.get(), 0, false);
    return true;
}

void FObject::update(float dt) {
    // An object made by the default constructor and never initialised has no clock; its children
    // are still updated.
    if (scheduler_) scheduler_->update(dt);
    updateChildren(children_, dt);
}

void FObject::updateChildren(std::vector<FObject*>& children, float dt) {
    // The index stays put after an erase, because the next child has moved into that slot.
    for (size_t i = 0; i < children.size();) {
        FObject* child = children[i];
        if (child->isFinished()) {
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
            child->release();
        } else {
            child->update(dt);
            ++i;
        }
    }
}
