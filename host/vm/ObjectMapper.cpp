/*
 * Converts references between the VM and the host world. Strings and arrays are copied each way,
 * while objects of host classes are matched through an id that the Java object carries.
 * `addPeerClass` has to name a class before `peerOf` can recognise its objects, and `adopt` has to
 * pair an object before `toVm` can find its Java side. `peers_` and `peerIds_` are two views of
 * the same pairs and change together under `mutex_`.
 */
#include "host/vm/ObjectMapper.h"

#include <algorithm>
#include <atomic>

#include "engine/platform/JniHelper.h"

namespace host::vm {
namespace {

using jvm::fatal;

constexpr const char* kWhere = "host VM bridge";

// Peer ids are never reused, not even by a later bridge in the same VM, so a late release finds nothing.
std::atomic<jlong> peerSerial{0};

}  // namespace

// Deletes no VM references, since that takes a `JNIEnv`; `clear` has to run first.
ObjectMapper::~ObjectMapper() = default;

jclass ObjectMapper::classRef(JNIEnv* env, const std::string& name) {
    {
        // The lock is held for the lookup only. Loading a class can run Java code, and the mutex
        // is not recursive, so a call coming back here on the same thread must not find it locked.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = classes_.find(name);
        if (it != classes_.end()) return it->second;
    }
    jclass local = env->FindClass(name.c_str());
    if (!local) {
        env->ExceptionClear();
        return nullptr;
    }
    // The local reference ends with the current native call and belongs to this thread; the global
    // one can be kept and shared.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    std::lock_guard<std::mutex> lock(mutex_);
    // Two threads may both have missed the name above. The first one stored wins, and the other
    // deletes its own reference and returns the stored one.
    auto [it, added] = classes_.emplace(name, global);
    if (!added) env->DeleteGlobalRef(global);
    return it->second;
}

std::string ObjectMapper::className(JNIEnv* env, jobject ref) {
    jclass cls = env->GetObjectClass(ref);
    // Threads that arrive here together may each look the id up, but they store the same value, so
    // no lock is needed.
    jmethodID getName = getName_;
    if (!getName) {
        getName = env->GetMethodID(classRef(env, "java/lang/Class"), "getName", "()Ljava/lang/String;");
        getName_ = getName;
    }
    auto name = static_cast<jstring>(env->CallObjectMethod(cls, getName));
    if (env->ExceptionCheck()) fatal(kWhere, "Class.getName failed");
    std::string text = engine::JniHelper::jstring2string(env, name);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(cls);
    // `Class.getName` answers with dots even for arrays: "[Ljava.lang.String;" becomes
    // "[Ljava/lang/String;", the form the world's classes are looked up by.
    std::replace(text.begin(), text.end(), '.', '/');
    return text;
}

jvm::ObjectPtr ObjectMapper::toWorld(JNIEnv* env, jobject ref) {
    if (!ref) return nullptr;
    if (env->IsInstanceOf(ref, classRef(env, "java/lang/String"))) {
        auto text = static_cast<jstring>(ref);
        jsize length = env->GetStringLength(text);
        const jchar* chars = env->GetStringChars(text, nullptr);
        if (!chars) fatal(kWhere, "no characters for a string");
        // Built from the explicit length, as the characters need not end in a zero and may contain
        // one. The copy has to be complete before the characters are released.
        std::u16string units(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
        env->ReleaseStringChars(text, chars);
        return world_.newString(std::move(units));
    }
    if (jvm::ObjectPtr peer = peerOf(env, ref)) return peer;
    const std::string name = className(env, ref);
    // Only arrays are left at this point. Any other object, or an array whose class has no
    // component class, ends in the abort below.
    jvm::Class* arrayClass = name.starts_with("[") ? world_.findClass(name) : nullptr;
    if (!arrayClass || !arrayClass->getComponentClass())
        fatal(kWhere, "a Java object of class " + name + " has no object in the host world");
    auto array = static_cast<jobjectArray>(ref);
    std::vector<jvm::ObjectPtr> elements(static_cast<size_t>(env->GetArrayLength(array)));
    // Elements go through the same conversion, so nested arrays work and nulls stay null. Each
    // local reference is dropped at once, or a long array could fill the VM's table of them.
    for (size_t i = 0; i < elements.size(); ++i) {
        jobject element = env->GetObjectArrayElement(array, static_cast<jsize>(i));
        elements[i] = toWorld(env, element);
        env->DeleteLocalRef(element);
    }
    return world_.newArray(*arrayClass->getComponentClass(), std::move(elements));
}

jobject ObjectMapper::toVm(JNIEnv* env, const jvm::ObjectPtr& object) {
    if (!object) return nullptr;
    if (auto* text = dynamic_cast<const jvm::StringObject*>(object.get())) {
        const std::u16string& units = text->chars();
        return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    }
    if (auto* array = dynamic_cast<const jvm::ArrayObject*>(object.get())) {
        // For an array of arrays the component's name is itself a descriptor, such as
        // "[Ljava/lang/String;", which `FindClass` accepts.
        jclass component = classRef(env, array->getClass()->getComponentClass()->getName());
        if (!component) fatal(kWhere, "no Java class for " + array->getClass()->getName());
        const auto& elements = array->elements();
        jobjectArray result = env->NewObjectArray(static_cast<jsize>(elements.size()), component, nullptr);
        if (!result) fatal(kWhere, "cannot make a Java array");
        for (size_t i = 0; i < elements.size(); ++i) {
            jobject element = toVm(env, elements[i]);
            env->SetObjectArrayElement(result, static_cast<jsize>(i), element);
            env->DeleteLocalRef(element);
        }
        return result;
    }
    jweak java = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto id = peerIds_.find(object.get());
        // `at` finds the entry because an id is in `peerIds_` only while its pair is in `peers_`.
        if (id != peerIds_.end()) java = peers_.at(id->second).java;
    }
    if (!java) fatal(kWhere, object->describe() + " was made on the host side and has no Java object");
    return env->NewLocalRef(java);
}

// `cls` is stored as given and `clear` does not delete it from this list, so it has to be a
// reference that outlives the call, such as one from `classRef`.
void ObjectMapper::addPeerClass(JNIEnv* env, jclass cls) {
    jfieldID field = env->GetFieldID(cls, "peer", "J");
    if (!field) fatal(kWhere, "a Java form with instances lacks its peer field (stale Java forms?)");
    std::lock_guard<std::mutex> lock(mutex_);
    peerClasses_.emplace_back(cls, field);
}

jlong ObjectMapper::adopt(JNIEnv* env, jobject javaObject, jvm::ObjectPtr host) {
    // Counting up before use makes 1 the first id. A `peer` field not yet assigned reads 0 and so
    // matches nothing.
    jlong id = ++peerSerial;
    // Weak, because a strong reference would keep the Java object from ever being collected, and
    // its peer would never be released.
    jweak java = env->NewWeakGlobalRef(javaObject);
    std::lock_guard<std::mutex> lock(mutex_);
    // Has to come before the next line, which moves `host` away.
    peerIds_[host.get()] = id;
    peers_[id] = Peer{std::move(host), java};
    return id;
}

jvm::ObjectPtr ObjectMapper::peerOf(JNIEnv* env, jobject javaObject) {
    if (!javaObject) return nullptr;
    std::vector<std::pair<jclass, jfieldID>> classes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Works on a copy so that the calls into the VM below run without the lock.
        classes = peerClasses_;
    }
    for (const auto& [cls, field] : classes) {
        // Also true for subclasses of a peer class. The first class that matches decides the
        // answer, even when its id is unknown.
        if (!env->IsInstanceOf(javaObject, cls)) continue;
        jlong id = env->GetLongField(javaObject, field);
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = peers_.find(id);
        return it == peers_.end() ? nullptr : it->second.object;
    }
    return nullptr;
}

void ObjectMapper::release(JNIEnv* env, jlong id) {
    Peer peer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = peers_.find(id);
        if (it == peers_.end()) return;
        // Moved out so that, if this was the last reference, the host object is destroyed when
        // `peer` goes out of scope, after the lock is released.
        peer = std::move(it->second);
        peers_.erase(it);
        peerIds_.erase(peer.object.get());
    }
    env->DeleteWeakGlobalRef(peer.java);
}

size_t ObjectMapper::peerCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return peers_.size();
}

void ObjectMapper::clear(JNIEnv* env) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, peer] : peers_)
        env->DeleteWeakGlobalRef(peer.java);
    peers_.clear();
    peerIds_.clear();
    // These class references are not deleted here; those that came from `classRef` are deleted
    // with `classes_` below. `getName_` may stay, as a method id is not a reference.
    peerClasses_.clear();
    for (auto& [name, cls] : classes_)
        env->DeleteGlobalRef(cls);
    classes_.clear();
}

}  // namespace host::vm
