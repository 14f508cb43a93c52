#pragma once

#include <jni.h>

#include <vector>

#include "host/jvm/Class.h"
#include "host/jvm/Object.h"

namespace host::jvm {

// A value crossing between a Java world and a VM: a primitive in `primitive`, a reference as an object of
// the world (null for null).
struct JavaValue {
    jvalue primitive{};
    ObjectPtr object;
};

// Where the host's calls into the game's entry points go when the game runs in a real Java VM: through
// the `native` methods of the classes' Java forms, so that the VM finds and checks them.
class NativeGateway {
public:
    virtual ~NativeGateway() = default;

    // Calls the entry point the class declares with arguments that match its signature; answers its
    // result, or the neutral value when the call failed (logged).
    virtual JavaValue callNative(const Class& cls, const NativeEntry& entry,
                                 const std::vector<JavaValue>& args) = 0;
};

}  // namespace host::jvm
