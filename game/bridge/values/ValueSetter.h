#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Value.h"

namespace vavir::utils {

// Writes a value tree by slash-separated paths.
class ValueSetter {
public:
    // Assigns v at the path, making an empty map of every missing (or non-map) step on the way.
    static void set(engine::Value& value, const std::string& path, const engine::Value& v);
    static void set(engine::Value& value, const std::string& path, int v);
    // Kept as its decimal text, which 64-bit reads parse back exactly.
    static void set(engine::Value& value, const std::string& path, int64_t v);
    static void set(engine::Value& value, const std::string& path, float v);
    static void set(engine::Value& value, const std::string& path, double v);
    static void set(engine::Value& value, const std::string& path, bool v);
    static void set(engine::Value& value, const std::string& path, const std::string& v);
    static void set(engine::Value& value, const std::string& path, const char* v);
    // Removes the last key of the path when its parent is a map; anything else changes nothing.
    static void clear(engine::Value& value, const std::string& path);
};

}  // namespace vavir::utils
