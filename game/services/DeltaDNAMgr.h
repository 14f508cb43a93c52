#pragma once

#include "game/bridge/jni/Helper.h"

// The analytics client of the Java side ("com/deltadna/DeltaDNA"): one static call per event through
// the bridge's cached handles. Its engagement answers come back through its entry point
// `sendEngageResponse`, which `managers::EventManager` hears.
class DeltaDNAMgr {
public:
    using Method = jmethodID vavir::jni::Helper::DeltaDNAMethods::*;

    // The event of that method with its arguments in the order given.
    template <typename... A>
    static void trigger(Method method, const A&... args) {
        using vavir::jni::Helper;
        Helper::callStaticVoid(Helper::classes.deltaDNA, Helper::deltaDNA.*method, args...);
    }
};
