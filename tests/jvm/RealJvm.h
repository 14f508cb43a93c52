#pragma once

#include <jni.h>

#include <string>

namespace moxiban::testing {

// The process's real Java VM for the suites of the real-VM mode: started on first use with its JNI checks
// on (-Xcheck:jni), the host classes' Java forms on its class path, and the game and runner libraries
// loaded through `moxiban.desktop.Main.load` as the runner loads them (so the game library's JNI_OnLoad
// ran). Everything the VM prints, its JNI warnings and errors among it, is kept for the tests.
class RealJvm {
public:
    static RealJvm& get();

    JavaVM* vm() const { return vm_; }
    // The env of the calling thread, which the VM must know.
    JNIEnv* env() const;
    // What the VM printed since the last call.
    std::string takeOutput();
    // The Java threads alive (`Thread.activeCount`).
    int javaThreads();

private:
    RealJvm();
    JavaVM* vm_ = nullptr;
};

}  // namespace moxiban::testing
