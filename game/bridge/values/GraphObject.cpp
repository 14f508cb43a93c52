/*
 * Wraps a copied value tree in a reference-counted object and gives typed access to it by path.
 * Creation runs through one template that constructs, initialises and autoreleases, so callers do
 * not own what they get and must retain it to keep it. Reads are delegated to ValueGetter and
 * writes to ValueSetter; writes change only this object's copy, not the value it was created from.
 */
#include "game/bridge/values/GraphObject.h"

#include "game/bridge/values/ValueGetter.h"
#include "game/bridge/values/ValueSetter.h"

namespace vavir::facebook {

using utils::ValueGetter;
using utils::ValueSetter;

GraphObject* GraphObject::create(const engine::Value& value) {
    return createOver<GraphObject>(value);
}

GraphObject* GraphObject::createForPost() {
    GraphObject* object = create(engine::Value(engine::ValueMap{}));
    // The int literal selects the int overload exactly, so the flag is stored as a number and not
    // as a bool.
    object->set("fbsdk:create_object", 1);
    return object;
}

// createOver ignores the answer, so a subclass that returns false here still yields an object.
bool GraphObject::init(const engine::Value& value) {
    value_ = value;
    return true;
}

const engine::Value& GraphObject::get(const std::string& path) const {
    return ValueGetter::get(value_, path);
}

bool GraphObject::getBool(const std::string& path) const {
    return ValueGetter::getBool(value_, path);
}

int GraphObject::getInt(const std::string& path) const {
    return ValueGetter::getInt(value_, path);
}

int64_t GraphObject::getLong(const std::string& path) const {
    // Read through the value's text, which is how JsonValueConverter keeps integers wider than 32
    // bits.
    return ValueGetter::getLong(value_, path);
}

float GraphObject::getFloat(const std::string& path) const {
    return ValueGetter::getFloat(value_, path);
}

double GraphObject::getDouble(const std::string& path) const {
    return ValueGetter::getDouble(value_, path);
}

std::string GraphObject::getString(const std::string& path) const {
    return ValueGetter::getString(value_, path);
}

void GraphObject::set(const std::string& path, const engine::Value& value) {
    ValueSetter::set(value_, path, value);
}

void GraphObject::set(const std::string& path, int value) {
    ValueSetter::set(value_, path, value);
}

void GraphObject::set(const std::string& path, bool value) {
    ValueSetter::set(value_, path, value);
}

void GraphObject::set(const std::string& path, int64_t value) {
    ValueSetter::set(value_, path, value);
}

void GraphObject::set(const std::string& path, const std::string& value) {
    ValueSetter::set(value_, path, value);
}

// Needed beside the std::string overload: a literal would otherwise convert to bool.
void GraphObject::set(const std::string& path, const char* value) {
    ValueSetter::set(value_, path, value);
}

void GraphObject::clear(const std::string& path) {
    ValueSetter::clear(value_, path);
}

}  // namespace vavir::facebook
