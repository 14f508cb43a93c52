#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/platform/JniHelper.h"
#include "game/bridge/jni/Helper.h"

// Static calls on the game's Java classes by class, name and signature. The first call of a method
// finds it and keeps its class as a global reference and its method id, as long as the same Java VM is
// installed; a class or method the Java side lacks (or no Java world at all) is looked up again at the
// next call and makes this one answer its neutral value: nothing, 0, false or "". Texts go over as new
// Java strings whose local references are deleted after the call; text results come back as UTF-8.
class JavaCallHelpers {
public:
    static void jniCommonVoidCall(const std::string& method, const std::string& className);
    static void jniCommonVoidCall(const std::string& method, const std::string& className,
                                  const std::string& text);
    static void jniCommonVoidCall(const std::string& method, const std::string& className,
                                  const std::string& text1, const std::string& text2);
    static void jniCommonVoidCall(const std::string& method, const std::string& className,
                                  const std::string& text, int value);
    static int64_t jniCommonLongCall(const std::string& method, const std::string& className);
    static std::string jniCommonStringCall(const std::string& method, const std::string& className);
    static std::string jniCommonStringCall(const std::string& method, const std::string& className,
                                           const std::string& text);
    static std::string jniCommonStringCallI(const std::string& method, const std::string& className,
                                            int value);
    static std::string jniCommonStringCallD(const std::string& method, const std::string& className,
                                            double value);
    // The Java method takes a double: the float is widened.
    static std::string jniCommonStringCallF(const std::string& method, const std::string& className,
                                            float value);

    // Any other shape. The signature follows from the types: std::string is a String, int I, long and
    // long long J, bool Z, float and double D; the result void, bool, int, int64_t, float (F), double
    // or std::string. Answers nullopt (false for `callVoid`) when the call did not go through.
    template <typename R, typename... A>
    static std::optional<R> call(const std::string& method, const std::string& className, const A&... args);
    template <typename... A>
    static bool callVoid(const std::string& method, const std::string& className, const A&... args);

    // A method one call site keeps for itself (a call made every frame, such as the tick count): once
    // found, its look-up is a comparison of VM generations.
    struct KeptMethod {
        std::uint64_t vmGeneration = 0;
        jclass cls = nullptr;
        jmethodID method = nullptr;
    };
    template <typename R, typename... A>
    static std::optional<R> callKept(KeptMethod& kept, const std::string& method,
                                     const std::string& className, const A&... args);

    // The signature `call<R>` and `callVoid` look the method up with, e.g. "(Ljava/lang/String;I)V".
    template <typename R, typename... A>
    static std::string signatureOf();

private:
    template <typename T>
    static const char* typeCode();
    // The method kept from an earlier call, or found now and kept; false when it cannot be found.
    static bool findMethod(engine::JniMethodInfo& info, const std::string& method,
                           const std::string& className, const std::string& signature);
    // Runs `body` with the method found.
    template <typename F>
    static auto withMethod(const std::string& method, const std::string& className,
                           const std::string& signature, F&& body) -> decltype(body(engine::JniMethodInfo{}));
};

template <typename T>
const char* JavaCallHelpers::typeCode() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<U>) {
        return "V";
    } else if constexpr (std::is_same_v<U, bool>) {
        return "Z";
    } else if constexpr (std::is_same_v<U, int>) {
        return "I";
    } else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>) {
        return "J";
    } else if constexpr (std::is_floating_point_v<U>) {
        return "D";
    } else {
        static_assert(std::is_same_v<U, std::string>, "no Java type for this argument");
        return "Ljava/lang/String;";
    }
}

template <typename R, typename... A>
std::string JavaCallHelpers::signatureOf() {
    std::string signature = "(";
    ((signature += typeCode<A>()), ...);
    signature += ")";
    // A float result is a Java float; float arguments travel as doubles.
    signature += std::is_same_v<R, float> ? "F" : typeCode<R>();
    return signature;
}

template <typename F>
auto JavaCallHelpers::withMethod(const std::string& method, const std::string& className,
                                 const std::string& signature, F&& body)
    -> decltype(body(engine::JniMethodInfo{})) {
    engine::JniMethodInfo info;
    if (!findMethod(info, method, className, signature)) return {};
    return body(info);
}

template <typename R, typename... A>
std::optional<R> JavaCallHelpers::call(const std::string& method, const std::string& className,
                                       const A&... args) {
    static const std::string signature = signatureOf<R, A...>();
    return withMethod(method, className, signature, [&](const engine::JniMethodInfo& info) {
        return vavir::jni::Helper::callStatic<R>(info.classID, info.methodID, args...);
    });
}

template <typename R, typename... A>
std::optional<R> JavaCallHelpers::callKept(KeptMethod& kept, const std::string& method,
                                           const std::string& className, const A&... args) {
    const std::uint64_t generation = engine::JniHelper::getVmGeneration();
    if (!kept.method || kept.vmGeneration != generation) {
        static const std::string signature = signatureOf<R, A...>();
        engine::JniMethodInfo info;
        if (!findMethod(info, method, className, signature)) return {};
        kept = {generation, info.classID, info.methodID};
    }
    return vavir::jni::Helper::callStatic<R>(kept.cls, kept.method, args...);
}

template <typename... A>
bool JavaCallHelpers::callVoid(const std::string& method, const std::string& className, const A&... args) {
    static const std::string signature = signatureOf<void, A...>();
    return withMethod(method, className, signature, [&](const engine::JniMethodInfo& info) {
        return vavir::jni::Helper::callStaticVoid(info.classID, info.methodID, args...);
    });
}
