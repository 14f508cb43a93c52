/*
 * Applies one-shot effects to a target: position, visibility, removal or a function call. The
 * effect happens inside update, which ignores t, so calling update again applies it again. Each
 * clone goes back through create with any stored settings instead of copying the object.
 */
#include "engine/scene/ActionInstant.h"

#include <utility>

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    return make<Place>([&](Place& a) { a.position_ = position; });
}

Place* Place::clone() const {
    return create(position_);
}

void Place::update(float t) {
    if (target_) target_->setPosition(position_);
}

Show* Show::create() {
    return make<Show>([](Show&) {});
}

Show* Show::clone() const {
    return create();
}

void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return make<Hide>([](Hide&) {});
}

Hide* Hide::clone() const {
    return create();
}

void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return make<RemoveSelf>([&](RemoveSelf& a) { a.cleanup_ = cleanup; });
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

void RemoveSelf::update(float t) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return make<CallFunc>([&](CallFunc& a) { a.function_ = std::move(function); });
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

// Goes through the virtual execute, so CallFuncN and CallFuncOf reuse this update and change only
// what gets called.
void CallFunc::update(float t) {
    execute();
}

void CallFunc::execute() {
    if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return make<CallFuncN>([&](CallFuncN& a) { a.functionN_ = std::move(function); });
}

CallFuncN* CallFuncN::clone() const {
    return create(functionN_);
}

// Passes on whatever target_ holds, null included, so the function must be ready for null if
// execute is called without a target.
void CallFuncN::execute() {
    if (functionN_) functionN_(target_);
}

}  // namespace engine
