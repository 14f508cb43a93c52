#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/jvm/NativeGateway.h"
#include "host/jvm/World.h"
#include "host/vm/NativeTable.h"
#include "host/vm/ObjectMapper.h"

namespace host::vm {

// Puts a Java world's host classes into a real Java VM. Every method of their generated Java forms is
// registered (RegisterNatives) to run the same C++ body the in-process world runs, with the VM's
// arguments made into the world's values, so the behaviour lives in one place while the VM checks every
// call the game makes. The host's calls into the game's entry points go through the VM as well: it finds
// them in the game library by their JNI names. The world keeps its class logs and C++ state.
//
// One bridge at a time: the generated functions reach the current one, and answer a Java
// IllegalStateException when there is none.
class Bridge : public jvm::NativeGateway {
public:
    // The Java forms of the world's classes and `moxiban.host.Peers` must be on the VM's class path, and
    // the game library must have been loaded by this VM (its JNI_OnLoad hands the VM to the engine).
    // Aborts when the table and the world's classes differ (Java forms older than the host code).
    Bridge(jvm::World& world, JavaVM* vm, std::span<const NativeMethod> natives);
    ~Bridge() override;
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    jvm::JavaValue callNative(const jvm::Class& cls, const jvm::NativeEntry& entry,
                              const std::vector<jvm::JavaValue>& args) override;

    // Host objects behind Java objects not yet collected.
    size_t peerCount() const { return objects_.peerCount(); }

    static Bridge* current();
    // A call of the VM into method `index` of the table.
    jvalue run(size_t index, JNIEnv* env, jobject target, const jvalue* args);
    ObjectMapper& objects() { return objects_; }

private:
    // The calling thread's env, attaching the thread when the VM does not know it yet.
    JNIEnv* env() const;
    void registerClass(JNIEnv* env, jvm::Class& cls, const std::vector<size_t>& indices);
    // Raises the world's exception in the VM, its message as the string's real characters.
    void throwInVm(JNIEnv* env, const jvm::Call::Thrown& thrown);
    // The id of the entry point the Java form declares; null (with the error pending) when it has none.
    jmethodID entryPoint(JNIEnv* env, jclass java, const jvm::Class& cls, const jvm::NativeEntry& entry);
    // Logs and clears a pending exception; answers whether there was one.
    bool clearPending(JNIEnv* env, const std::string& where);

    struct Entry {
        const NativeMethod* native;
        jvm::Class* cls;
        const jvm::Method* method;
    };

    jvm::World& world_;
    JavaVM* vm_;
    ObjectMapper objects_;
    std::vector<Entry> entries_;
    // The entry points' method ids, found at their first call (from any thread).
    std::mutex entryPointsMutex_;
    std::map<std::pair<std::string, std::string>, jmethodID> entryPoints_;
};

}  // namespace host::vm
