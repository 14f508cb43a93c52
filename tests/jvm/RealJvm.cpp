/*
 * Creates the Java VM of the test process on first use and gathers what it prints. The options
 * turn on JNI checking and route the VM's printing to `keepOutput`, which appends to a buffer
 * under a mutex until `takeOutput` empties it. A VM or runner class that cannot be loaded aborts
 * the process, since no test could run without it.
 */
#include "RealJvm.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace moxiban::testing {
namespace {

std::mutex outputMutex;
std::string output;

// The VM prints through this instead of the console.
jint JNICALL keepOutput(FILE*, const char* format, va_list args) {
    // Formatting uses up an argument list, so the measuring pass works on a copy and the second
    // pass on the original.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length means formatting failed and gives an empty text. The terminator goes into
    // the byte that std::string keeps after its last character.
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    std::lock_guard<std::mutex> lock(outputMutex);
    output += text;
    return length;
}

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "RealJvm: %s\n%s\n", why.c_str(), output.c_str());
    std::abort();
}

}  // namespace

RealJvm& RealJvm::get() {
    // One process cannot create a second VM, so all tests share this one.
    static RealJvm jvm;
    return jvm;
}

RealJvm::RealJvm() {
    std::string classPath = "-Djava.class.path=" MOXIBAN_JVM_CLASSES;
    std::string libraryPath = "-Djava.library.path=" MOXIBAN_JVM_LIBRARY_DIR;
    JavaVMOption options[] = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {classPath.data(), nullptr},
        {libraryPath.data(), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env), &args) != JNI_OK) fail("no VM");
    jclass main = env->FindClass("moxiban/desktop/Main");
    // A missing class or method leaves `load` null, which ends in the same failure below as an
    // exception thrown by load().
    jmethodID load = main ? env->GetStaticMethodID(main, "load", "()V") : nullptr;
    if (load) env->CallStaticVoidMethod(main, load);
    if (!load || env->ExceptionCheck()) {
        env->ExceptionDescribe();
        fail("the runner's Java classes or libraries cannot be loaded");
    }
    env->DeleteLocalRef(main);
}

JNIEnv* RealJvm::env() const {
    void* env = nullptr;
    // GetEnv does not attach the caller, so a thread has to be attached before it gets here.
    if (vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) fail("a thread the VM does not know");
    return static_cast<JNIEnv*>(env);
}

std::string RealJvm::takeOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    std::string text;
    text.swap(output);
    return text;
}

int RealJvm::javaThreads() {
    JNIEnv* jni = env();
    jclass thread = jni->FindClass("java/lang/Thread");
    // activeCount covers the calling thread's group and its subgroups, so counts compare only when
    // taken from the same group.
    jint count = jni->CallStaticIntMethod(thread, jni->GetStaticMethodID(thread, "activeCount", "()I"));
    if (jni->ExceptionCheck()) fail("Thread.activeCount failed");
    jni->DeleteLocalRef(thread);
    return count;
}

}  // namespace moxiban::testing
