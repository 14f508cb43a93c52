/*
 * The fixed-shape wrappers here pass their arguments to the header's `call` and `callVoid`, which
 * derive the Java signature from the C++ types and come back to `findMethod` for the class and
 * method id. `findMethod` keeps its finds in one process-wide cache, guarded by a mutex and
 * stamped with the VM generation it was filled under. A hit costs a map search, and a miss asks
 * JNI and stores the result. The Java call itself runs after `findMethod` has returned, so the
 * lock is not held while Java code runs.
 */
#include "game/utils/JavaCallHelpers.h"

#include <map>
#include <mutex>
#include <string_view>
#include <tuple>

namespace {

// A method kept by class, name and signature.
struct MethodKey {
    std::string className;
    std::string method;
    std::string signature;
};

// The same three parts borrowed from the caller's strings, for searching only; entries are stored
// under a `MethodKey`, which owns its text.
struct MethodKeyView {
    std::string_view className;
    std::string_view method;
    std::string_view signature;
};

// Orders keys and their views alike, so that a look-up builds no key.
struct MethodKeyLess {
    using is_transparent = void;
    template <typename K>
    static std::tuple<std::string_view, std::string_view, std::string_view> viewOf(const K& key) {
        return {key.className, key.method, key.signature};
    }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        // Compares class, then method, then signature, so overloads such as "()V" and "(I)V" of
        // one method are separate entries.
        return viewOf(a) < viewOf(b);
    }
};

// The classes and methods found, for the Java VM of one generation: each class once, as a global
// reference of that VM.
struct MethodCache {
    // Held for every access to the fields below.
    std::mutex mutex;
    std::uint64_t vmGeneration = 0;
    std::map<std::string, jclass, std::less<>> classes;
    // The jclass in each entry is borrowed from `classes`, so the two maps have to be emptied
    // together.
    std::map<MethodKey, std::pair<jclass, jmethodID>, MethodKeyLess> methods;
};

MethodCache& methodCache() {
    static MethodCache cache;
    return cache;
}

}  // namespace

bool JavaCallHelpers::findMethod(engine::JniMethodInfo& info, const std::string& method,
                                 const std::string& className, const std::string& signature) {
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env) return false;
    MethodCache& cache = methodCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    // Read under the lock, so that comparing the generation and emptying the maps is one step for
    // other threads.
    const std::uint64_t generation = engine::JniHelper::getVmGeneration();
    if (cache.vmGeneration != generation) {
        // Another VM: the references kept belong to the one that went.
        cache.methods.clear();
        cache.classes.clear();
        cache.vmGeneration = generation;
    }
    const MethodKeyView view{className, method, signature};
    auto found = cache.methods.find(view);
    if (found == cache.methods.end()) {
        engine::JniMethodInfo local;
        if (!engine::JniHelper::getStaticMethodInfo(local, className.c_str(), method.c_str(),
                                                    signature.c_str())) {
            return false;
        }
        // The class may already be kept because of another of its methods; then its one global
        // reference is shared.
        auto kept = cache.classes.find(std::string_view(className));
        if (kept == cache.classes.end())
            kept =
                cache.classes.emplace(className, static_cast<jclass>(env->NewGlobalRef(local.classID))).first;
        // The local reference goes whether or not a global one was just made, since a native
        // thread that stays attached would otherwise pile them up.
        env->DeleteLocalRef(local.classID);
        found = cache.methods
                    .emplace(MethodKey{className, method, signature}, std::pair(kept->second, local.methodID))
                    .first;
    }
    // A JNIEnv is valid only on its own thread, so it comes from this call and never from the
    // cache.
    info.env = env;
    info.classID = found->second.first;
    info.methodID = found->second.second;
    return true;
}

void JavaCallHelpers::jniCommonVoidCall(const std::string& method, const std::string& className) {
    callVoid(method, className);
}

void JavaCallHelpers::jniCommonVoidCall(const std::string& method, const std::string& className,
                                        const std::string& text) {
    callVoid(method, className, text);
}

void JavaCallHelpers::jniCommonVoidCall(const std::string& method, const std::string& className,
                                        const std::string& text1, const std::string& text2) {
    callVoid(method, className, text1, text2);
}

void JavaCallHelpers::jniCommonVoidCall(const std::string& method, const std::string& className,
                                        const std::string& text, int value) {
    callVoid(method, className, text, value);
}

// A 0 can be Java's own answer or a call that did not go through; `call<int64_t>` tells the two
// apart.
int64_t JavaCallHelpers::jniCommonLongCall(const std::string& method, const std::string& className) {
    return call<int64_t>(method, className).value_or(0);
}

std::string JavaCallHelpers::jniCommonStringCall(const std::string& method, const std::string& className) {
    return call<std::string>(method, className).value_or("");
}

std::string JavaCallHelpers::jniCommonStringCall(const std::string& method, const std::string& className,
                                                 const std::string& text) {
    return call<std::string>(method, className, text).value_or("");
}

std::string JavaCallHelpers::jniCommonStringCallI(const std::string& method, const std::string& className,
                                                  int value) {
    return call<std::string>(method, className, value).value_or("");
}

std::string JavaCallHelpers::jniCommonStringCallD(const std::string& method, const std::string& className,
                                                  double value) {
    return call<std::string>(method, className, value).value_or("");
}

// Looks up "(D)Ljava/lang/String;" just as `jniCommonStringCallD` does, so for the same class and
// method both share one cache entry.
std::string JavaCallHelpers::jniCommonStringCallF(const std::string& method, const std::string& className,
                                                  float value) {
    return call<std::string>(method, className, value).value_or("");
}
