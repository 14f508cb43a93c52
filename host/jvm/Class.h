#pragma once

#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/jvm/Fatal.h"
#include "host/jvm/Object.h"
#include "host/jvm/Signature.h"

namespace host::jvm {

class World;
class Call;

// A C++ body of a Java method. It reads its arguments from the call and sets the result there; throwing
// `JavaException` leaves that exception pending for the caller.
using MethodBody = std::function<void(Call&)>;

// Thrown by a method body to raise a Java exception in the caller.
class JavaException : public std::runtime_error {
public:
    JavaException(std::string className, const std::string& message)
        : std::runtime_error(message), className_(std::move(className)) {}
    const std::string& getClassName() const { return className_; }

private:
    std::string className_;
};

// One call that reached a class, as its log keeps it.
struct CallRecord {
    std::string method;
    std::string signature;
    // The text of each argument: numbers in decimal, booleans "true"/"false", strings as they are,
    // arrays as "[a, b]", null as "null", redacted arguments as "<redacted>".
    std::vector<std::string> args;
    // The object arguments themselves (null for primitives, null references and redacted arguments).
    std::vector<ObjectPtr> objects;
};

// A static method the Java class declares `native` and the game implements: an entry point through which
// the host calls back into the game, found by its JNI name.
struct NativeEntry {
    std::string name;
    std::string signatureText;
    Signature signature;
};

// One method of a class: its name, exact signature, C++ body and which arguments stay out of logs.
class Method {
public:
    Method(Class& owner, std::string name, std::string signatureText, Signature signature, bool isStatic,
           jmethodID id);

    const std::string& getName() const { return name_; }
    const std::string& getSignatureText() const { return signatureText_; }
    const Signature& getSignature() const { return signature_; }
    bool isStatic() const { return isStatic_; }
    Class& getOwner() const { return owner_; }
    jmethodID getId() const { return id_; }

    // The argument never reaches a log (secrets).
    Method& redact(size_t argument);
    bool isRedacted(size_t argument) const { return redacted_.count(argument) != 0; }

    void setBody(MethodBody body) { body_ = std::move(body); }
    const MethodBody& getBody() const { return body_; }

    // Records the call in its class's log and runs the body; the arguments were checked by the caller (the
    // Java world's function tables, or a real VM). A Java exception the body raised is in `thrown()`.
    Call invoke(World& world, JNIEnv* env, ObjectPtr self, std::vector<jvalue> args,
                std::vector<ObjectPtr> objects) const;

private:
    friend class Class;
    Class& owner_;
    std::string name_;
    std::string signatureText_;
    Signature signature_;
    bool isStatic_;
    jmethodID id_;
    std::set<size_t> redacted_;
    MethodBody body_;
};

// A class of the Java world: its methods by name and exact signature, an optional instance factory and
// the log of the calls it received.
class Class : public Object {
public:
    using Factory = std::function<ObjectPtr(Class&)>;

    Class(World& world, Class* metaClass, std::string name, Class* superclass, Class* component);

    World& getWorld() const { return world_; }
    const std::string& getName() const { return name_; }
    Class* getSuperclass() const { return superclass_; }
    // The element class of an array class, else null.
    Class* getComponentClass() const { return component_; }
    bool isArray() const { return component_ != nullptr; }
    bool isSubclassOf(const Class& other) const;
    // Whether a reference of this class can stand where the named class or array type is expected.
    bool isAssignableTo(std::string_view className) const;

    // Registers (or replaces the body of) a method; the method keeps its id, so cached handles stay valid.
    // A method without a body only records its calls and answers 0, false or null.
    Method& addStaticMethod(const std::string& name, const std::string& signature, MethodBody body = {});
    Method& addMethod(const std::string& name, const std::string& signature, MethodBody body = {});
    // Looks in this class, then its superclasses (constructors only in this class).
    Method* findMethod(std::string_view name, std::string_view signature, bool isStatic);
    // This class's own methods, in name and signature order.
    std::vector<const Method*> getMethods() const;

    // Declares an entry point of the game that this class calls back through (a `native` method of its
    // Java form); the host's calls of it are checked against the signature.
    void declareNative(const std::string& name, const std::string& signature);
    // Null when the class declares no entry point of that name.
    const NativeEntry* findNative(std::string_view name) const;
    const std::map<std::string, NativeEntry, std::less<>>& getNatives() const { return natives_; }

    // One of the classes every world starts with (java/lang/...): a real VM brings its own.
    bool isBootstrap() const { return bootstrap_; }

    // Instances are made by the nearest factory up the class chain, else as plain objects.
    void setFactory(Factory factory) { factory_ = std::move(factory); }
    ObjectPtr instantiate();

    // Keeps the most recent calls (enough for any test; a long run does not grow without bound).
    static constexpr size_t kLogLimit = 20000;
    void record(CallRecord record);
    std::vector<CallRecord> getCalls() const;
    std::vector<CallRecord> getCalls(std::string_view method) const;
    size_t countCalls(std::string_view method) const;
    // The last call of the method, if any.
    std::optional<CallRecord> lastCall(std::string_view method) const;
    void clearCalls();

    std::string describe() const override { return "class " + name_; }

private:
    friend class World;
    Method& add(const std::string& name, const std::string& signature, MethodBody body, bool isStatic);

    World& world_;
    std::string name_;
    Class* superclass_;
    Class* component_;
    Factory factory_;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Method>> methods_;
    std::map<std::string, NativeEntry, std::less<>> natives_;
    bool bootstrap_ = false;
    mutable std::mutex logMutex_;
    // The most recent calls, oldest at `oldest_` once the log is full (then overwritten in place, so a
    // call made every frame allocates nothing).
    std::vector<CallRecord> calls_;
    size_t oldest_ = 0;
};

// One invocation of a method body: its arguments (already checked against the signature) and its result.
class Call {
public:
    Call(World& world, JNIEnv* env, const Method& method, ObjectPtr self, std::vector<jvalue> args,
         std::vector<ObjectPtr> objects);

    World& world() const { return world_; }
    JNIEnv* env() const { return env_; }
    const Method& method() const { return method_; }
    const ObjectPtr& self() const { return self_; }
    template <typename T>
    T& selfAs() const {
        T* object = dynamic_cast<T*>(self_.get());
        if (!object) fatal(method_.getName(), "the receiver is not of the expected kind");
        return *object;
    }

    size_t argCount() const { return args_.size(); }
    jint intArg(size_t i) const { return args_.at(i).i; }
    jlong longArg(size_t i) const { return args_.at(i).j; }
    jdouble doubleArg(size_t i) const { return args_.at(i).d; }
    jfloat floatArg(size_t i) const { return args_.at(i).f; }
    bool boolArg(size_t i) const { return args_.at(i).z != JNI_FALSE; }
    const ObjectPtr& objectArg(size_t i) const { return objects_.at(i); }
    template <typename T>
    std::shared_ptr<T> objectArgAs(size_t i) const {
        return std::dynamic_pointer_cast<T>(objects_.at(i));
    }
    // A string argument as UTF-8; nullopt for null.
    std::optional<std::string> stringArg(size_t i) const;
    // A string array argument; null elements are "" and a null array is empty.
    std::vector<std::string> stringArrayArg(size_t i) const;

    void returnInt(jint v) { result_.i = v; }
    void returnLong(jlong v) { result_.j = v; }
    void returnBool(bool v) { result_.z = v ? JNI_TRUE : JNI_FALSE; }
    void returnDouble(jdouble v) { result_.d = v; }
    void returnFloat(jfloat v) { result_.f = v; }
    void returnObject(ObjectPtr object) { resultObject_ = std::move(object); }
    // A new string, or null for nullopt.
    void returnString(const std::optional<std::string>& text);

    const jvalue& result() const { return result_; }
    const ObjectPtr& resultObject() const { return resultObject_; }

    // The Java exception the body raised: its class and message.
    struct Thrown {
        std::string className;
        std::string message;
    };
    const std::optional<Thrown>& thrown() const { return thrown_; }

private:
    friend class Method;
    World& world_;
    JNIEnv* env_;
    const Method& method_;
    ObjectPtr self_;
    std::vector<jvalue> args_;
    std::vector<ObjectPtr> objects_;
    jvalue result_{};
    ObjectPtr resultObject_;
    std::optional<Thrown> thrown_;
};

}  // namespace host::jvm
