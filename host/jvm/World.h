#pragma once

#include <jni.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "host/jvm/Class.h"
#include "host/jvm/Fatal.h"
#include "host/jvm/NativeGateway.h"
#include "host/jvm/Object.h"

namespace host::jvm {

struct Env;

// The in-process Java world: a JavaVM and JNIEnv function tables over <jni.h>, a registry of classes
// whose methods are C++ callables, the references the game holds, and the way back into the game
// through its native entry points.
//
// References are opaque handles that are never reused, so a reference kept past its life (a deleted
// local, a cache from an earlier world) is caught instead of aliasing another object. Misuse that a VM
// with its checks on would not survive (an unknown reference, a call while an exception is pending, a
// wrong call form, an argument of the wrong class, an unplanned JNI function) prints its reason and
// aborts.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Makes this the process's VM: the engine's JniHelper gets it, and a library entry point JNI_OnLoad,
    // when the executable has one, is called as a VM does on loading the library.
    void install();
    void uninstall();

    JavaVM* getJavaVM();
    // The env of the calling thread (attached on first use).
    JNIEnv* getEnv();

    // Classes. Array classes ("[Ljava/lang/String;") are made on demand.
    Class& defineClass(const std::string& name, const std::string& superclass = "java/lang/Object");
    Class* findClass(std::string_view name);
    // Aborts when the class does not exist.
    Class& getClass(std::string_view name);
    // The classes the host defined (neither the bootstrap classes nor arrays), in name order: what a
    // real VM needs Java forms of.
    std::vector<Class*> hostClasses();

    // Objects.
    std::shared_ptr<StringObject> newString(std::string_view utf8);
    std::shared_ptr<StringObject> newString(std::u16string chars);
    std::shared_ptr<ArrayObject> newArray(Class& elementClass, std::vector<ObjectPtr> elements);
    std::shared_ptr<ArrayObject> newStringArray(const std::vector<std::string>& texts);
    std::shared_ptr<ThrowableObject> newThrowable(std::string_view className, std::string message);
    // The UTF-8 text of a string object; nullopt for null or a non-string.
    static std::optional<std::string> stringValue(const ObjectPtr& object);

    // References of the calling thread.
    jobject newLocalRef(const ObjectPtr& object);
    // The object behind any live reference (tests inspect what the game made).
    ObjectPtr resolve(jobject ref);
    // Local references alive on the calling thread, in all its frames.
    size_t localRefCount();
    size_t globalRefCount() const;
    // String characters handed out and not yet released.
    size_t openStringBuffers() const;

    // Native entry points: those registered (by RegisterNatives or here) first, then the symbols of the
    // process by their JNI names, as a VM finds them.
    void registerNative(std::string_view className, std::string_view methodName, void* function);
    void* findNative(std::string_view className, std::string_view methodName);
    // With a gateway: whether the class declares it (the VM finds it in the game library, or reports).
    bool hasNative(std::string_view className, std::string_view methodName);
    static std::string nativeName(std::string_view className, std::string_view methodName);

    // Calls the native entry point `Java_<class>_<method>` on the calling thread, the way Java calls a
    // static native method: in a new local frame, with the arguments made into Java values there
    // (std::string and const char* become strings, std::vector<std::string> a string array, ObjectPtr a
    // reference; numbers and bool pass as the JNI types). R is the native's C result type; a reference
    // result comes back as the object. A missing entry point is logged and answers the neutral value.
    // When the class declares the entry point (`Class::declareNative`) the call must match its
    // signature; with a gateway set, declared entry points are reached through the gateway's VM.
    template <typename R = void, typename... A>
    auto callNative(std::string_view className, std::string_view methodName, const A&... args);

    // The real VM the game runs in, when it does; null for this world's own function tables.
    void setNativeGateway(NativeGateway* gateway) { gateway_ = gateway; }
    NativeGateway* getNativeGateway() const { return gateway_; }

    // The Java side's later answers: delivered on the game thread at the start of the next frame (the
    // director drains the engine's main-thread queue), or at once when delivery is immediate.
    void deliverLater(std::function<void()> task);
    void setDeliverImmediately(bool immediate) { deliverImmediately_ = immediate; }

    // C++ state of host classes, one object per type, living as long as the world.
    template <typename T, typename... A>
    T& emplace(A&&... args) {
        auto object = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *object;
        services_[std::type_index(typeid(T))] = std::move(object);
        return ref;
    }
    template <typename T>
    T* find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // ---- Used by the function tables (host/jvm/Functions.cpp).
    static World& of(JNIEnv* env);
    static World& ofVm(JavaVM* vm);
    static Env& envOf(JNIEnv* env);
    ObjectPtr resolve(Env& env, jobject ref, const char* function);
    jobject newLocalRef(Env& env, const ObjectPtr& object);
    void deleteLocalRef(Env& env, jobject ref, const char* function);
    jobject newGlobalRef(const ObjectPtr& object);
    void deleteGlobalRef(jobject ref, const char* function);
    jobjectRefType refType(Env& env, jobject ref);
    void pushFrame(Env& env);
    // Pops the top frame; the result (if any) becomes a local of the frame below.
    jobject popFrame(Env& env, const ObjectPtr& result);
    Method* method(jmethodID id, const char* function);
    jmethodID registerMethodId(Method* method);
    void throwNew(Env& env, std::string_view className, std::string message);
    char* keepUtfBuffer(std::string bytes);
    jchar* keepCharBuffer(const std::u16string& chars);
    void releaseBuffer(const void* buffer, const char* function);
    // Runs a method body with checked arguments; the result object (if any) becomes a local of the caller.
    jvalue invoke(Env& env, const char* function, const Method& method, const ObjectPtr& self,
                  std::vector<jvalue> args, jobject* resultRef);
    Env* attach();
    void detach();
    Env* currentEnv();

private:
    friend struct NativeFrame;
    void defineBootstrapClasses();
    // Aborts when a call of a declared entry point does not match its signature (kinds as descriptor
    // letters, 'L' for every reference).
    static void checkNativeCall(const Class& cls, const NativeEntry& entry, std::string_view argumentKinds,
                                char resultKind);
    JavaValue toJavaValue(std::string_view text) { return {{}, newString(text)}; }
    JavaValue toJavaValue(const std::string& text) { return toJavaValue(std::string_view(text)); }
    JavaValue toJavaValue(const char* text) {
        return text ? toJavaValue(std::string_view(text)) : JavaValue{};
    }
    JavaValue toJavaValue(const std::vector<std::string>& texts) { return {{}, newStringArray(texts)}; }
    JavaValue toJavaValue(const ObjectPtr& object) { return {{}, object}; }
    JavaValue toJavaValue(std::nullptr_t) { return {}; }
    JavaValue toJavaValue(jobject) {
        fatal("callNative", "a reference of this world's own tables cannot cross into a real VM");
    }
    template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
    static JavaValue toJavaValue(T value);
    Class& makeClass(const std::string& name, Class* superclass, Class* component);
    uintptr_t nextHandle(unsigned tag);

    mutable std::recursive_mutex mutex_;
    std::map<std::string, std::shared_ptr<Class>, std::less<>> classes_;
    struct RefEntry {
        ObjectPtr object;
        bool global = false;
        Env* owner = nullptr;
    };
    std::unordered_map<uintptr_t, RefEntry> refs_;
    std::unordered_map<uintptr_t, Method*> methods_;
    std::map<std::thread::id, std::unique_ptr<Env>> envs_;
    std::unordered_map<const void*, std::shared_ptr<void>> buffers_;
    std::map<std::string, void*, std::less<>> natives_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::unique_ptr<JNINativeInterface_> functions_;
    std::unique_ptr<JNIInvokeInterface_> invokeFunctions_;
    struct Vm : JavaVM {
        World* world = nullptr;
    } vm_;
    NativeGateway* gateway_ = nullptr;
    bool deliverImmediately_ = false;
    bool installed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A native call in progress: a local frame on the calling thread's env around the entry point.
struct NativeFrame {
    NativeFrame(World& world, std::string_view className, std::string name);
    ~NativeFrame();
    NativeFrame(const NativeFrame&) = delete;
    NativeFrame& operator=(const NativeFrame&) = delete;

    JNIEnv* env() const;
    jclass classRef() const { return classRef_; }
    // Called after the entry point returned: an exception it left pending is reported and cleared.
    void finish();
    // A reference the entry point answered, kept past the frame.
    ObjectPtr keep(jobject ref);

    jstring arg(std::string_view text);
    jstring arg(const std::string& text) { return arg(std::string_view(text)); }
    jstring arg(const char* text) { return text ? arg(std::string_view(text)) : nullptr; }
    jobjectArray arg(const std::vector<std::string>& texts);
    jobject arg(const ObjectPtr& object);
    jobject arg(jobject ref) { return ref; }
    jobject arg(std::nullptr_t) { return nullptr; }
    template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
    auto arg(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            return static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE);
        } else if constexpr (std::is_same_v<T, long long>) {
            return static_cast<jlong>(value);
        } else {
            return value;
        }
    }

    World& world;
    Env& envState;
    std::string name;
    jclass classRef_ = nullptr;
};

template <typename R>
struct NativeResult {
    using type = std::conditional_t<std::is_convertible_v<R, jobject>, ObjectPtr, R>;
};

// The descriptor letter of a C++ value or result as `callNative` passes it ('L' for every reference form).
template <typename T>
constexpr char nativeKindOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<U>) {
        return 'V';
    } else if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, jboolean>) {
        return 'Z';
    } else if constexpr (std::is_same_v<U, jbyte>) {
        return 'B';
    } else if constexpr (std::is_same_v<U, jchar>) {
        return 'C';
    } else if constexpr (std::is_same_v<U, jshort>) {
        return 'S';
    } else if constexpr (std::is_same_v<U, jint>) {
        return 'I';
    } else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>) {
        return 'J';
    } else if constexpr (std::is_same_v<U, jfloat>) {
        return 'F';
    } else if constexpr (std::is_same_v<U, jdouble>) {
        return 'D';
    } else {
        static_assert(!std::is_arithmetic_v<U>, "no Java type for this number");
        return 'L';
    }
}

// The member of a jvalue that holds a value of the JNI type of T.
template <typename T>
auto& jvalueSlot(jvalue& value) {
    constexpr char kind = nativeKindOf<T>();
    if constexpr (kind == 'Z') {
        return value.z;
    } else if constexpr (kind == 'B') {
        return value.b;
    } else if constexpr (kind == 'C') {
        return value.c;
    } else if constexpr (kind == 'S') {
        return value.s;
    } else if constexpr (kind == 'I') {
        return value.i;
    } else if constexpr (kind == 'J') {
        return value.j;
    } else if constexpr (kind == 'F') {
        return value.f;
    } else {
        static_assert(kind == 'D', "not a primitive");
        return value.d;
    }
}

template <typename T, typename>
JavaValue World::toJavaValue(T value) {
    JavaValue result;
    auto& slot = jvalueSlot<T>(result.primitive);
    slot = static_cast<std::remove_reference_t<decltype(slot)>>(value);
    return result;
}

template <typename R, typename... A>
auto World::callNative(std::string_view className, std::string_view methodName, const A&... args) {
    using Result = typename NativeResult<R>::type;
    Class* cls = findClass(className);
    const NativeEntry* declared = cls ? cls->findNative(methodName) : nullptr;
    if (declared) checkNativeCall(*cls, *declared, std::string{nativeKindOf<A>()...}, nativeKindOf<R>());
    if (gateway_) {
        if (!declared) {
            engine::log("Java world: %s declares no native %s", std::string(className).c_str(),
                        std::string(methodName).c_str());
            if constexpr (!std::is_void_v<R>)
                return Result{};
            else
                return;
        }
        JavaValue answer = gateway_->callNative(*cls, *declared, {toJavaValue(args)...});
        if constexpr (std::is_void_v<R>) {
            return;
        } else if constexpr (std::is_convertible_v<R, jobject>) {
            return answer.object;
        } else {
            return static_cast<R>(jvalueSlot<R>(answer.primitive));
        }
    }
    void* function = findNative(className, methodName);
    if (!function) {
        engine::log("Java world: native %s not found", nativeName(className, methodName).c_str());
        if constexpr (!std::is_void_v<R>)
            return Result{};
        else
            return;
    }
    NativeFrame frame(*this, className, nativeName(className, methodName));
    using Function = R (*)(JNIEnv*, jclass, decltype(frame.arg(args))...);
    auto entry = reinterpret_cast<Function>(function);
    try {
        if constexpr (std::is_void_v<R>) {
            entry(frame.env(), frame.classRef(), frame.arg(args)...);
            frame.finish();
        } else if constexpr (std::is_convertible_v<R, jobject>) {
            R ref = entry(frame.env(), frame.classRef(), frame.arg(args)...);
            frame.finish();
            return frame.keep(ref);
        } else {
            R value = entry(frame.env(), frame.classRef(), frame.arg(args)...);
            frame.finish();
            return value;
        }
    } catch (...) {
        fatal(frame.name, "a C++ exception crossed the native entry point");
    }
}

}  // namespace host::jvm
