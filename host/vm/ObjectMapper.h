#pragma once

#include <jni.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/jvm/World.h"

namespace host::vm {

// Carries objects between a Java world and a real VM. Strings and arrays are copied (strings as their
// UTF-16 units, so every character survives); an object of a host class with instances is one object on
// both sides: its Java form holds, in its `peer` field, the id under which the world's object waits here
// (the Java object's cleaner drops it). Also keeps the VM's classes the bridge uses as global references.
class ObjectMapper {
public:
    explicit ObjectMapper(jvm::World& world) : world_(world) {}
    ~ObjectMapper();
    ObjectMapper(const ObjectMapper&) = delete;
    ObjectMapper& operator=(const ObjectMapper&) = delete;

    // The VM's class of that name (or array descriptor), kept; null, with nothing pending, when the VM has
    // none.
    jclass classRef(JNIEnv* env, const std::string& name);

    // The world's object for a VM reference (null for null); aborts for an object of a class the world
    // does not know.
    jvm::ObjectPtr toWorld(JNIEnv* env, jobject ref);
    // A new local reference to the VM's object for the world's object (null for null).
    jobject toVm(JNIEnv* env, const jvm::ObjectPtr& object);

    // A host class whose Java objects carry peers (its Java form has the `peer` field).
    void addPeerClass(JNIEnv* env, jclass cls);
    // Makes `host` the peer of the new Java object; answers the id its `peer` field takes.
    jlong adopt(JNIEnv* env, jobject javaObject, jvm::ObjectPtr host);
    // The world's object behind a Java object of a peer class; null when it has none.
    jvm::ObjectPtr peerOf(JNIEnv* env, jobject javaObject);
    // The Java object was collected; an unknown id (from an earlier bridge) is ignored.
    void release(JNIEnv* env, jlong id);
    size_t peerCount() const;

    // Drops every reference into the VM (before the bridge goes).
    void clear(JNIEnv* env);

private:
    std::string className(JNIEnv* env, jobject ref);

    struct Peer {
        jvm::ObjectPtr object;
        jweak java = nullptr;
    };

    jvm::World& world_;
    mutable std::mutex mutex_;
    std::map<std::string, jclass, std::less<>> classes_;
    std::vector<std::pair<jclass, jfieldID>> peerClasses_;
    std::unordered_map<jlong, Peer> peers_;
    std::unordered_map<const jvm::Object*, jlong> peerIds_;
    std::atomic<jmethodID> getName_{nullptr};
};

}  // namespace host::vm
