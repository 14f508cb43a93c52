#pragma once

#include <initializer_list>
#include <string>

#include "host/jvm/World.h"

namespace host::java {

struct MethodShape {
    const char* name;
    const char* signature;
};

// A class whose static methods only record their calls and answer 0, false or null; tests read its log
// and may give any method a body.
jvm::Class& defineRecordingClass(jvm::World& world, const std::string& name,
                                 std::initializer_list<MethodShape> methods);

// The service clients that so far only record.
void defineEventsAndroid(jvm::World& world);
void defineOpenGraphAndroid(jvm::World& world);
void defineChartboost(jvm::World& world);

}  // namespace host::java
