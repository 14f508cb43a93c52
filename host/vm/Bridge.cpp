/*
 * Joins the in-process Java world to a real Java VM, in both directions. A host method called from
 * Java arrives in `dispatch`, which runs its C++ body through `run` and hands the result or
 * exception back to the VM. A call from the world into the game goes through `callNative`, which
 * converts the arguments, calls the static Java method and converts the answer. Both directions
 * translate objects through the shared `objects_`. The constructor first checks the native table
 * against the host classes, then publishes the bridge through a process-wide pointer, because the
 * VM's callbacks carry no pointer to it.
 */
#include "host/vm/Bridge.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"

namespace host::vm {
namespace {

using jvm::fatal;

constexpr const char* kWhere = "host VM bridge";
constexpr const char* kPeersClass = "moxiban/host/Peers";

// Atomic because VM threads read it in `dispatch` and `releasePeer` while the bridge's constructor
// or destructor writes it.
std::atomic<Bridge*> currentBridge{nullptr};

// A thread the bridge attached (one of the host's own, calling into the game) leaves the VM when it ends.
struct Attachment {
    // Set by `Bridge::env` only when it attached the thread itself. It stays null on a thread that
    // was already attached, so that thread's attachment is left alone.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

// Reached through the native `release` that the constructor registers on `kPeersClass`. A call
// that comes while no bridge is current is ignored.
void JNICALL releasePeer(JNIEnv* env, jclass, jlong id) {
    if (Bridge* bridge = Bridge::current()) bridge->objects().release(env, id);
}

// Leaves an exception pending and returns normally, so the caller must go straight back to the VM.
// If the class lookup fails, the exception from that lookup is pending instead.
void throwIllegalState(JNIEnv* env, const char* message) {
    jclass cls = env->FindClass("java/lang/IllegalStateException");
    if (cls) env->ThrowNew(cls, message);
}

}  // namespace

// The index is a row of the native table given to the constructor. The zero value returned on the
// failure paths is not seen by Java, since the pending exception takes its place.
jvalue dispatch(size_t index, JNIEnv* env, jobject target, const jvalue* args) {
    Bridge* bridge = Bridge::current();
    if (!bridge) {
        throwIllegalState(env, "no host world runs in this VM");
        return {};
    }
    try {
        return bridge->run(index, env, target, args);
    } catch (const std::exception& e) {
        // No C++ exception crosses into the VM.
        throwIllegalState(env, "the host side failed");
        engine::log("%s: %s", kWhere, e.what());
        return {};
    }
}

Bridge* Bridge::current() {
    return currentBridge;
}

Bridge::Bridge(jvm::World& world, JavaVM* vm, std::span<const NativeMethod> natives)
    : world_(world), vm_(vm), objects_(world) {
    if (!vm_) fatal(kWhere, "no VM");
    if (current()) fatal(kWhere, "a second bridge in one VM");
    if (engine::JniHelper::getJavaVM() != vm_)
        fatal(kWhere, "the game library was not loaded by this VM (its JNI_OnLoad did not run)");
    JNIEnv* env = this->env();

    std::set<std::tuple<std::string, std::string, std::string>> tabled;
    std::map<std::string, std::vector<size_t>> byClass;
    // Sized up front so that `entries_[i]` describes `natives[i]`. Entries point into the table,
    // so the table must outlive the bridge.
    entries_.resize(natives.size());
    for (size_t i = 0; i < natives.size(); ++i) {
        const NativeMethod& native = natives[i];
        jvm::Class* cls = world_.findClass(native.className);
        const jvm::Method* method =
            cls ? cls->findMethod(native.name, native.signature, native.isStatic) : nullptr;
        if (!method) {
            fatal(kWhere, std::string("the native table names ") + native.className + "." + native.name +
                              native.signature +
                              ", which the host world lacks (Java forms from other host code?)");
        }
        entries_[i] = Entry{&native, cls, method};
        tabled.emplace(native.className, native.name, native.signature);
        byClass[native.className].push_back(i);
    }
    // The loop above proves that each table row has a host method; this one proves the reverse.
    // Classes without methods are registered too, so one that is absent from the class path stops
    // the start-up rather than a later call.
    for (jvm::Class* cls : world_.hostClasses()) {
        for (const jvm::Method* method : cls->getMethods()) {
            if (!tabled.count({cls->getName(), method->getName(), method->getSignatureText()})) {
                fatal(kWhere, cls->getName() + "." + method->getName() + method->getSignatureText() +
                                  " has no Java form (Java forms older than the host code?)");
            }
        }
        auto indices = byClass.find(cls->getName());
        registerClass(env, *cls, indices == byClass.end() ? std::vector<size_t>{} : indices->second);
    }

    jclass peers = objects_.classRef(env, kPeersClass);
    const JNINativeMethod release[] = {
        {const_cast<char*>("release"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&releasePeer)}};
    if (!peers || env->RegisterNatives(peers, release, 1) != JNI_OK) {
        // Logs the VM's own reason before the abort.
        clearPending(env, kWhere);
        fatal(kWhere, std::string(kPeersClass) + " is not on the VM's class path");
    }

    // Comes last, when all classes are registered. Until `currentBridge` is set, `dispatch`
    // answers with an IllegalStateException.
    world_.setNativeGateway(this);
    currentBridge = this;
}

Bridge::~Bridge() {
    // Both directions are closed before the object table is cleared. Clearing needs an env, so it
    // is skipped when this thread cannot get one.
    world_.setNativeGateway(nullptr);
    currentBridge = nullptr;
    if (JNIEnv* env = this->env()) objects_.clear(env);
}

// Reads `entries_`, so the constructor must have filled the rows named by the indices first.
void Bridge::registerClass(JNIEnv* env, jvm::Class& cls, const std::vector<size_t>& indices) {
    jclass java = objects_.classRef(env, cls.getName());
    if (!java) fatal(kWhere, "class " + cls.getName() + " has no Java form on the VM's class path");
    if (indices.empty()) return;
    std::vector<JNINativeMethod> methods;
    bool instances = false;
    for (size_t index : indices) {
        const NativeMethod& native = *entries_[index].native;
        // The Java name can differ from the world's name: the JVM allows no native `<init>`, so a
        // constructor row needs another method on the Java side.
        methods.push_back(
            {const_cast<char*>(native.javaName), const_cast<char*>(native.javaSignature), native.function});
        instances = instances || !native.isStatic;
    }
    if (env->RegisterNatives(java, methods.data(), static_cast<jint>(methods.size())) != JNI_OK) {
        clearPending(env, kWhere);
        fatal(kWhere, "the Java form of " + cls.getName() + " does not declare the host's methods (stale?)");
    }
    if (instances) objects_.addPeerClass(env, java);
}

// Attaches a detached thread on first use and leaves the detaching to the thread's end. Answers
// null when attaching fails or GetEnv reports another error.
JNIEnv* Bridge::env() const {
    void* env = nullptr;
    jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
        attachment.vm = vm_;
    }
    return static_cast<JNIEnv*>(env);
}

jvalue Bridge::run(size_t index, JNIEnv* env, jobject target, const jvalue* args) {
    // An index outside the table throws std::out_of_range, which `dispatch` turns into a Java
    // exception.
    const Entry& entry = entries_.at(index);
    const jvm::Method& method = *entry.method;
    const jvm::Signature& signature = method.getSignature();
    // The two vectors run in parallel, with each argument in one of them. For
    // `(ILjava/lang/String;)V` called with 5 and a string, `values[0].i` is 5 and `objects[1]` is
    // the string, while `objects[0]` stays null and `values[1]` zero.
    std::vector<jvalue> values(signature.params.size());
    std::vector<jvm::ObjectPtr> objects(signature.params.size());
    for (size_t i = 0; i < values.size(); ++i) {
        if (signature.params[i].isReference()) {
            // The world's call sees its own objects, never the VM's references.
            objects[i] = objects_.toWorld(env, args[i].l);
        } else {
            values[i] = args[i];
        }
    }
    const bool constructing = method.getName() == "<init>";
    jvm::ObjectPtr self;
    if (constructing) {
        self = entry.cls->instantiate();
    } else if (!method.isStatic()) {
        self = objects_.peerOf(env, target);
        if (!self) {
            throwIllegalState(env, "a Java object without its host object");
            return {};
        }
    }

    jvm::Call call = method.invoke(world_, env, self, std::move(values), std::move(objects));
    jvalue result{};
    if (call.thrown()) {
        throwInVm(env, *call.thrown());
    } else if (constructing) {
        // The Java object is tied to its host object only after the constructor body ended without
        // throwing. The resulting number goes back to Java as a long.
        result.j = objects_.adopt(env, target, self);
    } else if (signature.result.kind == 'L') {
        result.l = objects_.toVm(env, call.resultObject());
    } else if (signature.result.kind != 'V') {
        result = call.result();
    }
    return result;
}

// Falls back to RuntimeException, keeping the message, when the thrown class has no Java form or
// no constructor taking a string.
void Bridge::throwInVm(JNIEnv* env, const jvm::Call::Thrown& thrown) {
    jclass cls = objects_.classRef(env, thrown.className);
    if (!cls) cls = objects_.classRef(env, "java/lang/RuntimeException");
    jmethodID init = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
    if (!init) {
        // The failed lookup left a NoSuchMethodError pending, which must go before further JNI
        // calls.
        env->ExceptionClear();
        cls = objects_.classRef(env, "java/lang/RuntimeException");
        init = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
    }
    jstring message = engine::JniHelper::string2jstring(env, thrown.message);
    auto exception = static_cast<jthrowable>(env->NewObject(cls, init, message));
    if (exception) env->Throw(exception);
    env->DeleteLocalRef(exception);
    env->DeleteLocalRef(message);
}

// Returns whether an exception was pending. It is cleared before its text is fetched, because JNI
// forbids calling methods with one pending. `toString` runs Java code that may itself throw; the
// log then shows "?".
bool Bridge::clearPending(JNIEnv* env, const std::string& where) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "?";
    jclass throwable = objects_.classRef(env, "java/lang/Throwable");
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else {
        text = engine::JniHelper::jstring2string(env, description);
    }
    env->DeleteLocalRef(description);
    env->DeleteLocalRef(thrown);
    engine::log("%s: %s", where.c_str(), text.c_str());
    return true;
}

// Returns null with the VM's exception still pending when the method is absent; the caller clears
// it. Failures are not cached.
jmethodID Bridge::entryPoint(JNIEnv* env, jclass java, const jvm::Class& cls, const jvm::NativeEntry& entry) {
    auto key = std::make_pair(cls.getName(), entry.name);
    {
        std::lock_guard<std::mutex> lock(entryPointsMutex_);
        auto known = entryPoints_.find(key);
        if (known != entryPoints_.end()) return known->second;
    }
    // Looked up without the lock, since this can run the class's static initializer, which may
    // call back into the host. Two threads may both do the lookup, but they store the same id.
    jmethodID method = env->GetStaticMethodID(java, entry.name.c_str(), entry.signatureText.c_str());
    if (!method) return nullptr;
    std::lock_guard<std::mutex> lock(entryPointsMutex_);
    entryPoints_[key] = method;
    return method;
}

// `World::callNative` has already matched the arguments to the signature, so `params[i]` exists
// for each argument. Failures are logged and answer an empty value.
jvm::JavaValue Bridge::callNative(const jvm::Class& cls, const jvm::NativeEntry& entry,
                                  const std::vector<jvm::JavaValue>& args) {
    JNIEnv* env = this->env();
    const std::string where = jvm::World::nativeName(cls.getName(), entry.name);
    if (!env) {
        engine::log("%s: %s: no env for this thread", kWhere, where.c_str());
        return {};
    }
    // The call's own references go with this frame, however long the thread's native frame lasts.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != JNI_OK) {
        clearPending(env, where);
        return {};
    }
    jvm::JavaValue answer;
    jclass java = objects_.classRef(env, cls.getName());
    jmethodID method = java ? entryPoint(env, java, cls, entry) : nullptr;
    if (!java || !method) {
        // A failed lookup usually left an exception, which gets logged; the plain message covers
        // the case where none is pending.
        if (!clearPending(env, where)) engine::log("%s: no Java form declares it", where.c_str());
        env->PopLocalFrame(nullptr);
        return answer;
    }
    // At least one element, so that `data()` is a real pointer even for a call without arguments.
    std::vector<jvalue> values(std::max<size_t>(args.size(), 1));
    for (size_t i = 0; i < args.size(); ++i) {
        if (entry.signature.params[i].isReference()) {
            values[i].l = objects_.toVm(env, args[i].object);
        } else {
            values[i] = args[i].primitive;
        }
    }
    jvalue& result = answer.primitive;
    jobject reference = nullptr;
    switch (entry.signature.result.kind) {
        case 'V':
            env->CallStaticVoidMethodA(java, method, values.data());
            break;
        case 'Z':
            result.z = env->CallStaticBooleanMethodA(java, method, values.data());
            break;
        case 'B':
            result.b = env->CallStaticByteMethodA(java, method, values.data());
            break;
        case 'C':
            result.c = env->CallStaticCharMethodA(java, method, values.data());
            break;
        case 'S':
            result.s = env->CallStaticShortMethodA(java, method, values.data());
            break;
        case 'I':
            result.i = env->CallStaticIntMethodA(java, method, values.data());
            break;
        case 'J':
            result.j = env->CallStaticLongMethodA(java, method, values.data());
            break;
        case 'F':
            result.f = env->CallStaticFloatMethodA(java, method, values.data());
            break;
        case 'D':
            result.d = env->CallStaticDoubleMethodA(java, method, values.data());
            break;
        default:
            reference = env->CallStaticObjectMethodA(java, method, values.data());
            break;
    }
    // The entry point ran in the VM; an exception it left is the game's fault, reported like the
    // in-process world reports it.
    if (clearPending(env, where + " left an exception pending")) {
        // Drops whatever the call returned, because a JNI result is undefined after an exception.
        answer = {};
    } else if (reference) {
        // Must happen before the frame is popped, as `reference` is a local of that frame. A null
        // reference leaves `answer.object` null.
        answer.object = objects_.toWorld(env, reference);
    }
    env->PopLocalFrame(nullptr);
    return answer;
}

}  // namespace host::vm
