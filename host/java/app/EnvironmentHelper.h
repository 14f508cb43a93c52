#pragma once

#include <string>

#include "host/jvm/World.h"

namespace host::java {

// The game's environment helper: the host side asks the game, through its entry point
// `nativeIsProduction`, whether this is the production build (to choose the service environments).
class EnvironmentHelper {
public:
    static std::string className();
    static constexpr const char* kProductionEntryPoint = "nativeIsProduction";

    explicit EnvironmentHelper(jvm::World& world);

    // False when the game has no such entry point.
    bool isProductionBuild();

private:
    jvm::World& world_;
};

}  // namespace host::java
