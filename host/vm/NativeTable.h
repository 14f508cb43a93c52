#pragma once

#include <jni.h>

#include <cstddef>
#include <span>

namespace host::vm {

// One native method of the host classes' generated Java forms, with the C function registered for it. The
// build generates the table (and its functions) from the Java world's class registry.
struct NativeMethod {
    const char* className;
    // The world's method it runs: "<init>" and its "(...)V" signature for a constructor.
    const char* name;
    const char* signature;
    bool isStatic;
    // What the Java form declares: the same, or for a constructor the `newPeer` it calls.
    const char* javaName;
    const char* javaSignature;
    void* function;
};

// Runs method `index` of the table the current bridge registered, with the arguments the VM passed
// (`target` is the class of a static method, else the receiver). The generated functions call it.
jvalue dispatch(size_t index, JNIEnv* env, jobject target, const jvalue* args);

// The table the build generated; only the libraries of the real-VM mode link it.
std::span<const NativeMethod> generatedNatives();

}  // namespace host::vm
