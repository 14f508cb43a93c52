#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A method found by `JniHelper::getStaticMethodInfo` or `getMethodInfo`. The caller deletes the local
// class reference when done with it.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Access to the Java world the host installed: the VM, the env of the calling thread, method look-ups
// and string conversions. A real VM installs itself through the library's `JNI_OnLoad`. Strings cross as real
// UTF-8 (through UTF-16), never as modified UTF-8, so characters outside the basic plane survive.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // Changes with every `setJavaVM`: what was cached of one VM (global references, method ids) is not
    // kept for the next, even one at the same address.
    static std::uint64_t getVmGeneration();
    // The env of the calling thread, attaching the thread when needed (it is detached when it ends); null
    // when no VM is installed.
    static JNIEnv* getEnv();

    // Finds a static (or instance) method; on failure clears the pending Java exception, logs the
    // missing method and answers false.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);

    // The text of a Java string as UTF-8; a null string is "".
    static std::string jstring2string(jstring text);
    static std::string jstring2string(JNIEnv* env, jstring text);
    // A new local Java string holding the UTF-8 text (invalid bytes become U+FFFD).
    static jstring string2jstring(JNIEnv* env, std::string_view text);

    // UTF-8 <-> UTF-16. Invalid input (bad bytes, lone surrogates) becomes U+FFFD.
    static std::u16string utf8ToUtf16(std::string_view text);
    static std::string utf16ToUtf8(std::u16string_view text);

private:
    static bool findMethod(JniMethodInfo& info, const char* className, const char* methodName,
                           const char* signature, bool isStatic);
};

}  // namespace engine
