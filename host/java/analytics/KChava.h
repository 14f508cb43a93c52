#pragma once

#include <array>
#include <string>

#include "host/jvm/World.h"

namespace host::java {

// The install-attribution client: purchases land in the call log (`send`); what it learnt of the install
// is scripted with `reportAttribution`, which reaches the game's entry point `nativeProcessMsg` at the
// next frame.
class KChava {
public:
    static constexpr const char* kClassName = "com/kochava/KChava";
    static constexpr const char* kAttributionEntryPoint = "nativeProcessMsg";

    explicit KChava(jvm::World& world);

    void reportAttribution(const std::array<std::string, 6>& texts, int value);

private:
    jvm::World& world_;
};

}  // namespace host::java
