#pragma once

#include "host/java/HostSettings.h"
#include "host/jvm/World.h"

namespace host::java {

// Defines every Java class the game reaches in `world`: the platform classes (Bundle), the game's own
// host classes (database, device, connectivity and environment helpers) and the service clients.
// Classes with C++ state are reachable afterwards through `world.find<T>()`.
void installGameClasses(jvm::World& world, const HostSettings& settings);

}  // namespace host::java
