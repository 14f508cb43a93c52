#include "game/bridge/values/GraphObject.h"

#include "game/bridge/values/ValueGetter.h"

namespace vavir::facebook {

GraphObject* GraphObject::create(const engine::Value& value) {
    auto* object = new GraphObject();
    object->init(value);
    object->autorelease();
    return object;
}

bool GraphObject::init(const engine::Value& value) {
    value_ = value;
    return true;
}

const engine::Value& GraphObject::get(const std::string& path) const {
    return utils::ValueGetter::get(value_, path);
}

}  // namespace vavir::facebook
