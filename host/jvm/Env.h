#pragma once

#include <jni.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "host/jvm/Object.h"

namespace host::jvm {

class World;

// The per-thread state behind a JNIEnv: its local reference frames and its pending exception.
struct Env : JNIEnv {
    World* world = nullptr;
    std::thread::id thread;
    // Frame 0 lives as long as the thread is attached; native calls and PushLocalFrame add frames.
    std::vector<std::vector<uintptr_t>> frames;
    ObjectPtr pending;
};

}  // namespace host::jvm
