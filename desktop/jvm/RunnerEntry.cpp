// The runner's native entry inside a real Java VM: `moxiban.desktop.Main.run(args)` runs what the
// terminal runner runs, with the host classes bridged into that VM.
#include <jni.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/Runner.h"
#include "engine/platform/JniHelper.h"
#include "host/vm/NativeTable.h"

extern "C" JNIEXPORT jint JNICALL Java_moxiban_desktop_Main_run(JNIEnv* env, jclass, jobjectArray args) {
    std::vector<std::string> arguments;
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto argument = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        arguments.push_back(engine::JniHelper::jstring2string(env, argument));
        env->DeleteLocalRef(argument);
    }
    moxiban::desktop::HostOptions base;
    base.assetsDir = MOXIBAN_SOURCE_ASSETS;
    env->GetJavaVM(&base.javaVm);
    base.javaNatives = host::vm::generatedNatives();
    int status = 1;
    try {
        status = moxiban::desktop::runMoxiban(arguments, base);
    } catch (const std::exception& e) {
        std::cerr << "moxiban: " << e.what() << "\n";
    }
    // The VM ends the process without C++'s stream flush.
    std::cout.flush();
    return status;
}
