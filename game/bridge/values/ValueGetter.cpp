/*
 * Walks a tree of nested maps one path key at a time and converts the value it reaches, with a
 * missing path converted from the shared empty value.
 */
#include "game/bridge/values/ValueGetter.h"

#include <cstdlib>

#include "game/bridge/values/StringUtils.h"

namespace vavir::utils {

const engine::Value ValueGetter::NonConstNull;

const engine::Value& ValueGetter::get(const engine::Value& value, const std::string& path) {
    const engine::Value* current = &value;
    // An empty path splits into one empty key, so it looks up "" and does not answer the root; a
    // leading slash likewise adds an empty first key.
    for (const std::string& key : StringUtils::split(path, "/")) {
        if (current->getType() != engine::Value::Type::MAP) return NonConstNull;
        const engine::ValueMap& map = current->asValueMap();
        auto it = map.find(key);
        if (it == map.end()) return NonConstNull;
        current = &it->second;
    }
    return *current;
}

bool ValueGetter::getBool(const engine::Value& value, const std::string& path) {
    return get(value, path).asBool();
}

int ValueGetter::getInt(const engine::Value& value, const std::string& path) {
    return get(value, path).asInt();
}

int64_t ValueGetter::getLong(const engine::Value& value, const std::string& path) {
    // Going through text keeps every digit of wide integers stored as strings. strtoll stops at
    // the first non-digit, so "12ab" gives 12, and clamps values beyond 64 bits.
    return std::strtoll(getString(value, path).c_str(), nullptr, 10);
}

float ValueGetter::getFloat(const engine::Value& value, const std::string& path) {
    return get(value, path).asFloat();
}

double ValueGetter::getDouble(const engine::Value& value, const std::string& path) {
    return get(value, path).asDouble();
}

std::string ValueGetter::getString(const engine::Value& value, const std::string& path) {
    return get(value, path).asString();
}

}  // namespace vavir::utils
