#include "game/services/facebook/GraphUser.h"

namespace vavir::facebook {
namespace {

template <typename T>
T* createOver(const engine::Value& value) {
    auto* object = new T();
    object->init(value);
    object->autorelease();
    return object;
}

}  // namespace

GraphUser* GraphUser::create(const engine::Value& value) {
    return createOver<GraphUser>(value);
}

GraphUserInvitable* GraphUserInvitable::create(const engine::Value& value) {
    return createOver<GraphUserInvitable>(value);
}

}  // namespace vavir::facebook
