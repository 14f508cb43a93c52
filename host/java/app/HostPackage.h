#pragma once

#include <string>
#include <string_view>

namespace host::java {

// The name of one of the game's own host classes, in the package the build sets.
inline std::string hostClassName(std::string_view simpleName) {
    return std::string(MOXIBAN_HOST_PACKAGE) + "/" + std::string(simpleName);
}

}  // namespace host::java
