/*
 * Edits a nested tree of maps through paths such as "a/b/c". The typed overloads wrap their
 * argument in an engine value and end in the one overload that walks the path, while clear() walks
 * the same way but creates nothing.
 */
#include "game/bridge/values/ValueSetter.h"

#include "game/bridge/values/StringUtils.h"

namespace vavir::utils {

void ValueSetter::set(engine::Value& value, const std::string& path, const engine::Value& v) {
    std::vector<std::string> keys = StringUtils::split(path, "/");
    engine::Value* current = &value;
    // Stops one key short: for "a/b/c" the loop steps through "a" and "b", and "c" is assigned
    // below.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        // A step that is missing or is not a map becomes an empty map.
        engine::Value& next = current->asValueMap()[keys[i]];
        // Whatever the step held before is lost: with 5 stored at "a", setting "a/b" replaces the
        // 5 by a map.
        if (next.getType() != engine::Value::Type::MAP) next = engine::Value(engine::ValueMap{});
        current = &next;
    }
    current->asValueMap()[keys.back()] = v;
}

void ValueSetter::set(engine::Value& value, const std::string& path, int v) {
    set(value, path, engine::Value(v));
}

void ValueSetter::set(engine::Value& value, const std::string& path, int64_t v) {
    set(value, path, engine::Value(std::to_string(v)));
}

void ValueSetter::set(engine::Value& value, const std::string& path, float v) {
    set(value, path, engine::Value(v));
}

void ValueSetter::set(engine::Value& value, const std::string& path, double v) {
    set(value, path, engine::Value(v));
}

void ValueSetter::set(engine::Value& value, const std::string& path, bool v) {
    set(value, path, engine::Value(v));
}

void ValueSetter::set(engine::Value& value, const std::string& path, const std::string& v) {
    set(value, path, engine::Value(v));
}

void ValueSetter::set(engine::Value& value, const std::string& path, const char* v) {
    set(value, path, engine::Value(v));
}

void ValueSetter::clear(engine::Value& value, const std::string& path) {
    std::vector<std::string> keys = StringUtils::split(path, "/");
    engine::Value* current = &value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        if (current->getType() != engine::Value::Type::MAP) return;
        engine::ValueMap& map = current->asValueMap();
        // Looked up with find() because operator[] would insert the missing step.
        auto it = map.find(keys[i]);
        if (it == map.end()) return;
        current = &it->second;
    }
    // The loop checks a value before stepping into it, so the last parent needs its own check; for
    // a path of one key this is the only one.
    if (current->getType() != engine::Value::Type::MAP) return;
    current->asValueMap().erase(keys.back());
}

}  // namespace vavir::utils
