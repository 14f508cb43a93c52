#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Value.h"

namespace vavir::utils {

// Reads a value tree by slash-separated paths ("a/b/c" is key c of the map under b of the map under a).
class ValueGetter {
public:
    // The shared empty value answered for missing paths.
    static const engine::Value NonConstNull;

    // The value at the path, or the empty value as soon as a key is missing or a step is not a map.
    static const engine::Value& get(const engine::Value& value, const std::string& path);
    static bool getBool(const engine::Value& value, const std::string& path);
    static int getInt(const engine::Value& value, const std::string& path);
    // The value's text read as a 64-bit integer (0 when it is not a number).
    static int64_t getLong(const engine::Value& value, const std::string& path);
    static float getFloat(const engine::Value& value, const std::string& path);
    static double getDouble(const engine::Value& value, const std::string& path);
    static std::string getString(const engine::Value& value, const std::string& path);
};

}  // namespace vavir::utils
