/*
 * Builds the function tables behind a JNIEnv and a JavaVM, so that native code written against
 * jni.h runs on the objects and classes of a World. A typical entry point finds the calling
 * thread's Env, refuses to go on while an exception is pending, resolves its handles to objects
 * and answers with a new local reference. Failures that Java code could catch are left in
 * `Env::pending` through `throwNew`, while misuse of JNI ends in `fatal`. The method call forms
 * meet in `dispatch` and the constructor forms in `newObject`; both decode arguments from the
 * method's signature before `World::invoke`. Slots without an implementation abort with their own
 * name.
 */
#include "host/jvm/Functions.h"

#include <algorithm>
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "host/jvm/Env.h"
#include "host/jvm/ModifiedUtf8.h"
#include "host/jvm/World.h"

namespace host::jvm {
namespace {

// Every slot of the JNIEnv table, in table order.
#define MOXIBAN_JNI_SLOTS(X)         \
    X(GetVersion)                    \
    X(DefineClass)                   \
    X(FindClass)                     \
    X(FromReflectedMethod)           \
    X(FromReflectedField)            \
    X(ToReflectedMethod)             \
    X(GetSuperclass)                 \
    X(IsAssignableFrom)              \
    X(ToReflectedField)              \
    X(Throw)                         \
    X(ThrowNew)                      \
    X(ExceptionOccurred)             \
    X(ExceptionDescribe)             \
    X(ExceptionClear)                \
    X(FatalError)                    \
    X(PushLocalFrame)                \
    X(PopLocalFrame)                 \
    X(NewGlobalRef)                  \
    X(DeleteGlobalRef)               \
    X(DeleteLocalRef)                \
    X(IsSameObject)                  \
    X(NewLocalRef)                   \
    X(EnsureLocalCapacity)           \
    X(AllocObject)                   \
    X(NewObject)                     \
    X(NewObjectV)                    \
    X(NewObjectA)                    \
    X(GetObjectClass)                \
    X(IsInstanceOf)                  \
    X(GetMethodID)                   \
    X(CallObjectMethod)              \
    X(CallObjectMethodV)             \
    X(CallObjectMethodA)             \
    X(CallBooleanMethod)             \
    X(CallBooleanMethodV)            \
    X(CallBooleanMethodA)            \
    X(CallByteMethod)                \
    X(CallByteMethodV)               \
    X(CallByteMethodA)               \
    X(CallCharMethod)                \
    X(CallCharMethodV)               \
    X(CallCharMethodA)               \
    X(CallShortMethod)               \
    X(CallShortMethodV)              \
    X(CallShortMethodA)              \
    X(CallIntMethod)                 \
    X(CallIntMethodV)                \
    X(CallIntMethodA)                \
    X(CallLongMethod)                \
    X(CallLongMethodV)               \
    X(CallLongMethodA)               \
    X(CallFloatMethod)               \
    X(CallFloatMethodV)              \
    X(CallFloatMethodA)              \
    X(CallDoubleMethod)              \
    X(CallDoubleMethodV)             \
    X(CallDoubleMethodA)             \
    X(CallVoidMethod)                \
    X(CallVoidMethodV)               \
    X(CallVoidMethodA)               \
    X(CallNonvirtualObjectMethod)    \
    X(CallNonvirtualObjectMethodV)   \
    X(CallNonvirtualObjectMethodA)   \
    X(CallNonvirtualBooleanMethod)   \
    X(CallNonvirtualBooleanMethodV)  \
    X(CallNonvirtualBooleanMethodA)  \
    X(CallNonvirtualByteMethod)      \
    X(CallNonvirtualByteMethodV)     \
    X(CallNonvirtualByteMethodA)     \
    X(CallNonvirtualCharMethod)      \
    X(CallNonvirtualCharMethodV)     \
    X(CallNonvirtualCharMethodA)     \
    X(CallNonvirtualShortMethod)     \
    X(CallNonvirtualShortMethodV)    \
    X(CallNonvirtualShortMethodA)    \
    X(CallNonvirtualIntMethod)       \
    X(CallNonvirtualIntMethodV)      \
    X(CallNonvirtualIntMethodA)      \
    X(CallNonvirtualLongMethod)      \
    X(CallNonvirtualLongMethodV)     \
    X(CallNonvirtualLongMethodA)     \
    X(CallNonvirtualFloatMethod)     \
    X(CallNonvirtualFloatMethodV)    \
    X(CallNonvirtualFloatMethodA)    \
    X(CallNonvirtualDoubleMethod)    \
    X(CallNonvirtualDoubleMethodV)   \
    X(CallNonvirtualDoubleMethodA)   \
    X(CallNonvirtualVoidMethod)      \
    X(CallNonvirtualVoidMethodV)     \
    X(CallNonvirtualVoidMethodA)     \
    X(GetFieldID)                    \
    X(GetObjectField)                \
    X(GetBooleanField)               \
    X(GetByteField)                  \
    X(GetCharField)                  \
    X(GetShortField)                 \
    X(GetIntField)                   \
    X(GetLongField)                  \
    X(GetFloatField)                 \
    X(GetDoubleField)                \
    X(SetObjectField)                \
    X(SetBooleanField)               \
    X(SetByteField)                  \
    X(SetCharField)                  \
    X(SetShortField)                 \
    X(SetIntField)                   \
    X(SetLongField)                  \
    X(SetFloatField)                 \
    X(SetDoubleField)                \
    X(GetStaticMethodID)             \
    X(CallStaticObjectMethod)        \
    X(CallStaticObjectMethodV)       \
    X(CallStaticObjectMethodA)       \
    X(CallStaticBooleanMethod)       \
    X(CallStaticBooleanMethodV)      \
    X(CallStaticBooleanMethodA)      \
    X(CallStaticByteMethod)          \
    X(CallStaticByteMethodV)         \
    X(CallStaticByteMethodA)         \
    X(CallStaticCharMethod)          \
    X(CallStaticCharMethodV)         \
    X(CallStaticCharMethodA)         \
    X(CallStaticShortMethod)         \
    X(CallStaticShortMethodV)        \
    X(CallStaticShortMethodA)        \
    X(CallStaticIntMethod)           \
    X(CallStaticIntMethodV)          \
    X(CallStaticIntMethodA)          \
    X(CallStaticLongMethod)          \
    X(CallStaticLongMethodV)         \
    X(CallStaticLongMethodA)         \
    X(CallStaticFloatMethod)         \
    X(CallStaticFloatMethodV)        \
    X(CallStaticFloatMethodA)        \
    X(CallStaticDoubleMethod)        \
    X(CallStaticDoubleMethodV)       \
    X(CallStaticDoubleMethodA)       \
    X(CallStaticVoidMethod)          \
    X(CallStaticVoidMethodV)         \
    X(CallStaticVoidMethodA)         \
    X(GetStaticFieldID)              \
    X(GetStaticObjectField)          \
    X(GetStaticBooleanField)         \
    X(GetStaticByteField)            \
    X(GetStaticCharField)            \
    X(GetStaticShortField)           \
    X(GetStaticIntField)             \
    X(GetStaticLongField)            \
    X(GetStaticFloatField)           \
    X(GetStaticDoubleField)          \
    X(SetStaticObjectField)          \
    X(SetStaticBooleanField)         \
    X(SetStaticByteField)            \
    X(SetStaticCharField)            \
    X(SetStaticShortField)           \
    X(SetStaticIntField)             \
    X(SetStaticLongField)            \
    X(SetStaticFloatField)           \
    X(SetStaticDoubleField)          \
    X(NewString)                     \
    X(GetStringLength)               \
    X(GetStringChars)                \
    X(ReleaseStringChars)            \
    X(NewStringUTF)                  \
    X(GetStringUTFLength)            \
    X(GetStringUTFChars)             \
    X(ReleaseStringUTFChars)         \
    X(GetArrayLength)                \
    X(NewObjectArray)                \
    X(GetObjectArrayElement)         \
    X(SetObjectArrayElement)         \
    X(NewBooleanArray)               \
    X(NewByteArray)                  \
    X(NewCharArray)                  \
    X(NewShortArray)                 \
    X(NewIntArray)                   \
    X(NewLongArray)                  \
    X(NewFloatArray)                 \
    X(NewDoubleArray)                \
    X(GetBooleanArrayElements)       \
    X(GetByteArrayElements)          \
    X(GetCharArrayElements)          \
    X(GetShortArrayElements)         \
    X(GetIntArrayElements)           \
    X(GetLongArrayElements)          \
    X(GetFloatArrayElements)         \
    X(GetDoubleArrayElements)        \
    X(ReleaseBooleanArrayElements)   \
    X(ReleaseByteArrayElements)      \
    X(ReleaseCharArrayElements)      \
    X(ReleaseShortArrayElements)     \
    X(ReleaseIntArrayElements)       \
    X(ReleaseLongArrayElements)      \
    X(ReleaseFloatArrayElements)     \
    X(ReleaseDoubleArrayElements)    \
    X(GetBooleanArrayRegion)         \
    X(GetByteArrayRegion)            \
    X(GetCharArrayRegion)            \
    X(GetShortArrayRegion)           \
    X(GetIntArrayRegion)             \
    X(GetLongArrayRegion)            \
    X(GetFloatArrayRegion)           \
    X(GetDoubleArrayRegion)          \
    X(SetBooleanArrayRegion)         \
    X(SetByteArrayRegion)            \
    X(SetCharArrayRegion)            \
    X(SetShortArrayRegion)           \
    X(SetIntArrayRegion)             \
    X(SetLongArrayRegion)            \
    X(SetFloatArrayRegion)           \
    X(SetDoubleArrayRegion)          \
    X(RegisterNatives)               \
    X(UnregisterNatives)             \
    X(MonitorEnter)                  \
    X(MonitorExit)                   \
    X(GetJavaVM)                     \
    X(GetStringRegion)               \
    X(GetStringUTFRegion)            \
    X(GetPrimitiveArrayCritical)     \
    X(ReleasePrimitiveArrayCritical) \
    X(GetStringCritical)             \
    X(ReleaseStringCritical)         \
    X(NewWeakGlobalRef)              \
    X(DeleteWeakGlobalRef)           \
    X(ExceptionCheck)                \
    X(NewDirectByteBuffer)           \
    X(GetDirectBufferAddress)        \
    X(GetDirectBufferCapacity)       \
    X(GetObjectRefType)              \
    X(GetModule)

// Carries a string literal as a template argument, which a plain `const char*` to a literal cannot
// do. Each distinct name therefore yields a distinct `unplanned` function. The array must stay
// public, because only a type with public members can be used as a template parameter this way.
template <size_t N>
struct SlotName {
    // N counts the terminating zero, so "Throw" gives N = 6 and `text` can be passed on as an
    // ordinary C string.
    char text[N];
    // Left implicit on purpose of use: `unplanned<"Throw">` relies on the literal converting to a
    // SlotName and on N being deduced from it.
    constexpr SlotName(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT
};

template <SlotName Name>
void JNICALL unplanned() {
    fatal(Name.text, "this JNI function is not part of the Java world");
}

// Gives access to the frames and the pending exception that belong to the thread of this JNIEnv.
Env& envOf(JNIEnv* env) {
    return World::envOf(env);
}
// For entry points that need the world alone and touch neither the thread's frames nor its pending
// exception.
World& worldOf(JNIEnv* env) {
    return World::of(env);
}

// Enforces the JNI rule that ordinary functions may not be called between a Java exception and its
// handling. Entry points that native code needs while it cleans up, such as the Exception
// functions, PopLocalFrame and the Delete and Release functions, leave this check out; adding it
// there would abort legitimate error paths.
void checkNoPending(Env& env, const char* function) {
    if (env.pending) fatal(function, "called with a pending exception: " + env.pending->describe());
}

// Both a null handle and a handle to some other kind of object end in the same fatal, since the
// cast gives null for either. The result is a bare pointer that does not keep the class alive; the
// `ObjectPtr` held here is gone on return.
Class* resolveClass(Env& env, jclass cls, const char* function) {
    ObjectPtr object = env.world->resolve(env, cls, function);
    auto* result = dynamic_cast<Class*>(object.get());
    if (!result) fatal(function, "not a class reference");
    return result;
}

// The reference returned does not own the string: it stays valid only while something else,
// normally the caller's own handle, keeps the object alive. Use it within the same JNI call and do
// not store it.
StringObject& resolveString(Env& env, jstring text, const char* function) {
    ObjectPtr object = env.world->resolve(env, text, function);
    auto* result = dynamic_cast<StringObject*>(object.get());
    if (!result) fatal(function, object ? "not a string" : "null string");
    return *result;
}

// Accepts arrays of references only, as `ArrayObject` holds its elements as `ObjectPtr`. The same
// lifetime rule as for `resolveString` applies to the result.
ArrayObject& resolveArray(Env& env, jarray array, const char* function) {
    ObjectPtr object = env.world->resolve(env, array, function);
    auto* result = dynamic_cast<ArrayObject*>(object.get());
    if (!result) fatal(function, object ? "not an object array" : "null array");
    return *result;
}

// Arguments as the C varargs carry them: small integers and booleans promoted to int, float to double.
std::vector<jvalue> decodeVarargs(const Signature& signature, va_list args) {
    // Varargs carry neither a count nor types, so both come from the signature alone. For "(IJ)V"
    // this reads one jint and then one jlong; if the native caller passed something else, the
    // mismatch cannot be noticed here.
    std::vector<jvalue> values(signature.params.size());
    for (size_t i = 0; i < values.size(); ++i) {
        jvalue& v = values[i];
        switch (signature.params[i].kind) {
            case 'Z':
                v.z = static_cast<jboolean>(va_arg(args, int));
                break;
            case 'B':
                v.b = static_cast<jbyte>(va_arg(args, int));
                break;
            case 'C':
                v.c = static_cast<jchar>(va_arg(args, int));
                break;
            case 'S':
                v.s = static_cast<jshort>(va_arg(args, int));
                break;
            case 'I':
                v.i = va_arg(args, jint);
                break;
            case 'J':
                v.j = va_arg(args, jlong);
                break;
            case 'F':
                v.f = static_cast<jfloat>(va_arg(args, double));
                break;
            case 'D':
                v.d = va_arg(args, double);
                break;
            // Everything that is not a primitive letter travels as a handle. It is stored
            // unresolved.
            default:
                v.l = va_arg(args, jobject);
                break;
        }
    }
    return values;
}

// The decoders are passed as they are, not as std::function: a call allocates nothing for them.
auto fromVarargs(va_list args) {
    // The list is read only when `dispatch` or `newObject` calls the decoder, so the caller must
    // not run `va_end` before they return. On platforms where va_list is an array type, the
    // capture is just a pointer into the caller's list. The decoder is good for one use, because
    // reading consumes the list.
    return [args](const Signature& signature) mutable { return decodeVarargs(signature, args); };
}

// Counterpart of `fromVarargs` for the A forms, whose values are already unpacked, so that no
// promotion has to be undone. The length is taken from the signature, and the caller's array must
// hold at least that many values.
auto fromArray(const jvalue* args) {
    return [args](const Signature& signature) {
        // A null array is accepted for a method without parameters: the range from null to null +
        // 0 is empty and gives an empty vector.
        if (!args && !signature.params.empty()) fatal("Call...MethodA", "null argument array");
        return std::vector<jvalue>(args, args + signature.params.size());
    };
}

// The common path of the instance and static call forms. `kind` is the result letter that the call
// form stands for, and `target` is a class handle when `isStatic` is set, else the receiver. The
// checks come before decoding, so arguments are read only once the method is known to suit the
// call. `function` names the JNI entry point in fatal messages.
template <typename Decoder>
jvalue dispatch(JNIEnv* jenv, const char* function, char kind, bool isStatic, jobject target, jmethodID id,
                Decoder&& decode) {
    // The pending check comes before the method id is even looked up, so a forgotten exception is
    // reported as such and not as a follow-up error, for instance a null id left by a failed
    // GetMethodID.
    Env& env = envOf(jenv);
    World& world = *env.world;
    checkNoPending(env, function);
    Method* method = world.method(id, function);
    // Named only when the call goes wrong.
    auto where = [method] {
        // Gives text such as "a/B.run(I)V": owner, name and signature. The owner is the class that
        // declares the method, which may be a superclass of the target.
        return method->getOwner().getName() + "." + method->getName() + method->getSignatureText();
    };
    // The flag compared here belongs to the call form, so the message names the opposite: a static
    // form that meets a non-static method reports an instance method.
    if (method->isStatic() != isStatic) {
        fatal(function, where() + (isStatic ? " is an instance method" : " is a static method"));
    }
    // A constructor has to be run on an object that `newObject` has just instantiated, so the
    // ordinary forms refuse it.
    if (method->getName() == "<init>") fatal(function, "a constructor is called through NewObject");
    // The form decides which member of the jvalue is read afterwards. CallIntMethod passes 'I' and
    // reads `i`; with a method answering 'J' it would return part of a jlong, so the letters have
    // to be equal.
    if (method->getSignature().result.kind != kind) {
        fatal(function, where() + " does not answer what this call form expects");
    }
    // Stays empty for static calls, and is passed to `invoke` like that.
    ObjectPtr self;
    if (isStatic) {
        // The class handle may name a subclass of the declaring class, because method lookup also
        // searches superclasses and hands out the id of the inherited method.
        Class* cls = resolveClass(env, static_cast<jclass>(target), function);
        if (!cls->isSubclassOf(method->getOwner()))
            fatal(function, where() + " is not a method of " + cls->getName());
    } else {
        // Holding the receiver in an `ObjectPtr` keeps it alive for the whole call, even if the
        // method body deletes the handle it came through.
        self = world.resolve(env, target, function);
        if (!self) fatal(function, "null receiver for " + where());
        if (!self->getClass()->isSubclassOf(method->getOwner())) {
            fatal(function, where() + " is not a method of " + self->getClass()->getName());
        }
    }
    // Decoding uses the resolved method's own signature, so the number and types of the values
    // match what it declares. An exception raised by the call is for the native caller to find
    // through ExceptionCheck or ExceptionOccurred.
    return world.invoke(env, function, *method, self, decode(method->getSignature()), nullptr);
}

// Shared by the three NewObject forms: it creates the instance first, then runs the constructor on
// it as the receiver, and hands out a handle only if that succeeded.
template <typename Decoder>
jobject newObject(JNIEnv* jenv, const char* function, jclass clazz, jmethodID id, Decoder&& decode) {
    Env& env = envOf(jenv);
    World& world = *env.world;
    checkNoPending(env, function);
    Class* cls = resolveClass(env, clazz, function);
    Method* method = world.method(id, function);
    // Stricter than `dispatch`: the constructor must be declared by exactly this class. One taken
    // from a superclass is refused, since constructors are not inherited.
    if (method->getName() != "<init>" || &method->getOwner() != cls) {
        fatal(function, method->getName() + " is not a constructor of " + cls->getName());
    }
    // The instance exists before the constructor body runs, because the body receives it as its
    // receiver.
    ObjectPtr object = cls->instantiate();
    world.invoke(env, function, *method, object, decode(method->getSignature()), nullptr);
    // If the constructor raised an exception, the half-built object gets no handle and the caller
    // sees null with the exception still pending. The value returned by `invoke` is ignored, as a
    // constructor has no result.
    if (env.pending) return nullptr;
    return world.newLocalRef(env, object);
}

// Reads the union member that belongs to T. Just the types listed here are covered, so a new
// result type in the call forms needs a branch of its own. The void case comes first and lets the
// macro use the same return statement for each type.
template <typename T>
T extract(const jvalue& value) {
    if constexpr (std::is_void_v<T>) return;
    if constexpr (std::is_same_v<T, jboolean>) return value.z;
    if constexpr (std::is_same_v<T, jint>) return value.i;
    if constexpr (std::is_same_v<T, jlong>) return value.j;
    if constexpr (std::is_same_v<T, jfloat>) return value.f;
    if constexpr (std::is_same_v<T, jdouble>) return value.d;
    if constexpr (std::is_same_v<T, jobject>) return value.l;
}

// The instance and static call forms (plain varargs, V and A) for one result type.
#define MOXIBAN_CALL_FORMS(Name, Type, Kind)                                                                \
    Type JNICALL Call##Name##Method(JNIEnv* env, jobject obj, jmethodID id, ...) {                          \
        va_list args;                                                                                       \
        va_start(args, id);                                                                                 \
        jvalue r = dispatch(env, "Call" #Name "Method", Kind, false, obj, id, fromVarargs(args));           \
        va_end(args);                                                                                       \
        return extract<Type>(r);                                                                            \
    }                                                                                                       \
    Type JNICALL Call##Name##MethodV(JNIEnv* env, jobject obj, jmethodID id, va_list args) {                \
        return extract<Type>(                                                                               \
            dispatch(env, "Call" #Name "MethodV", Kind, false, obj, id, fromVarargs(args)));                \
    }                                                                                                       \
    Type JNICALL Call##Name##MethodA(JNIEnv* env, jobject obj, jmethodID id, const jvalue* args) {          \
        return extract<Type>(dispatch(env, "Call" #Name "MethodA", Kind, false, obj, id, fromArray(args))); \
    }                                                                                                       \
    Type JNICALL CallStatic##Name##Method(JNIEnv* env, jclass cls, jmethodID id, ...) {                     \
        va_list args;                                                                                       \
        va_start(args, id);                                                                                 \
        jvalue r = dispatch(env, "CallStatic" #Name "Method", Kind, true, cls, id, fromVarargs(args));      \
        va_end(args);                                                                                       \
        return extract<Type>(r);                                                                            \
    }                                                                                                       \
    Type JNICALL CallStatic##Name##MethodV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {           \
        return extract<Type>(                                                                               \
            dispatch(env, "CallStatic" #Name "MethodV", Kind, true, cls, id, fromVarargs(args)));           \
    }                                                                                                       \
    Type JNICALL CallStatic##Name##MethodA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) {     \
        return extract<Type>(                                                                               \
            dispatch(env, "CallStatic" #Name "MethodA", Kind, true, cls, id, fromArray(args)));             \
    }

// The letter must fit the type, since `dispatch` compares it with the signature and `extract` then
// reads by type. A result type added here also needs its `MOXIBAN_SET_CALLS` line in
// `makeFunctionTable`; Byte, Char and Short have neither, so their slots abort.
MOXIBAN_CALL_FORMS(Object, jobject, 'L')
MOXIBAN_CALL_FORMS(Boolean, jboolean, 'Z')
MOXIBAN_CALL_FORMS(Int, jint, 'I')
MOXIBAN_CALL_FORMS(Long, jlong, 'J')
MOXIBAN_CALL_FORMS(Float, jfloat, 'F')
MOXIBAN_CALL_FORMS(Double, jdouble, 'D')
MOXIBAN_CALL_FORMS(Void, void, 'V')

jobject JNICALL NewObject(JNIEnv* env, jclass cls, jmethodID id, ...) {
    // The argument list stays open across `newObject`, which decodes it in the middle of its work,
    // and is closed only afterwards.
    va_list args;
    va_start(args, id);
    jobject result = newObject(env, "NewObject", cls, id, fromVarargs(args));
    va_end(args);
    return result;
}
jobject JNICALL NewObjectV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
    return newObject(env, "NewObjectV", cls, id, fromVarargs(args));
}
jobject JNICALL NewObjectA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) {
    return newObject(env, "NewObjectA", cls, id, fromArray(args));
}

// A fixed answer that needs no thread state, so it also works while an exception is pending.
jint JNICALL GetVersion(JNIEnv*) {
    return JNI_VERSION_1_6;
}

// An unknown class is an ordinary Java failure: it returns null and leaves NoClassDefFoundError
// pending with the requested name as its message. Native code that probes for a class must clear
// that exception before its next checked call.
jclass JNICALL FindClass(JNIEnv* jenv, const char* name) {
    Env& env = envOf(jenv);
    checkNoPending(env, "FindClass");
    if (!name) fatal("FindClass", "null name");
    Class* cls = env.world->findClass(name);
    if (!cls) {
        env.world->throwNew(env, "java/lang/NoClassDefFoundError", name);
        return nullptr;
    }
    // `findClass` yields a bare pointer, while a local reference is made from an `ObjectPtr`;
    // `shared_from_this` joins the existing ownership instead of starting a second one.
    return static_cast<jclass>(env.world->newLocalRef(env, cls->shared_from_this()));
}

// Null is a regular answer here, given for a class with no superclass, and leaves no exception
// pending.
jclass JNICALL GetSuperclass(JNIEnv* jenv, jclass clazz) {
    Env& env = envOf(jenv);
    checkNoPending(env, "GetSuperclass");
    Class* super = resolveClass(env, clazz, "GetSuperclass")->getSuperclass();
    return super ? static_cast<jclass>(env.world->newLocalRef(env, super->shared_from_this())) : nullptr;
}

// Asks whether a `from` can be used where a `to` is expected. JNI passes the narrower class first,
// which is the reverse of how Java's Class.isAssignableFrom reads.
jboolean JNICALL IsAssignableFrom(JNIEnv* jenv, jclass from, jclass to) {
    Env& env = envOf(jenv);
    checkNoPending(env, "IsAssignableFrom");
    Class* target = resolveClass(env, to, "IsAssignableFrom");
    return resolveClass(env, from, "IsAssignableFrom")->isAssignableTo(target->getName()) ? JNI_TRUE
                                                                                          : JNI_FALSE;
}

// Makes the given throwable the pending exception and returns normally; control stays in the
// native code, which has to return by itself. There is no pending check, so an exception already
// pending is replaced. A null handle fails the cast and is fatal.
jint JNICALL Throw(JNIEnv* jenv, jthrowable throwable) {
    Env& env = envOf(jenv);
    ObjectPtr object = env.world->resolve(env, throwable, "Throw");
    if (!dynamic_cast<ThrowableObject*>(object.get())) fatal("Throw", "not a java/lang/Throwable");
    env.pending = object;
    return JNI_OK;
}

// Passes on the class name rather than the class, because `throwNew` is shared with the failures
// raised inside this table. A null message becomes empty text.
jint JNICALL ThrowNew(JNIEnv* jenv, jclass clazz, const char* message) {
    Env& env = envOf(jenv);
    Class* cls = resolveClass(env, clazz, "ThrowNew");
    env.world->throwNew(env, cls->getName(), message ? message : "");
    return JNI_OK;
}

// Returns a handle without clearing the exception. Code that wants to inspect the throwable must
// call this before ExceptionClear, which empties `pending`, and must clear it before making
// checked calls such as GetObjectClass on the result.
jthrowable JNICALL ExceptionOccurred(JNIEnv* jenv) {
    Env& env = envOf(jenv);
    return static_cast<jthrowable>(env.world->newLocalRef(env, env.pending));
}

// Logging also clears the exception, as JNI specifies, so a later ExceptionCheck answers false. A
// caller that still needs the throwable has to fetch it with ExceptionOccurred first.
void JNICALL ExceptionDescribe(JNIEnv* jenv) {
    Env& env = envOf(jenv);
    if (!env.pending) return;
    engine::log("Java exception: %s", env.pending->describe().c_str());
    env.pending.reset();
}

// Drops only the thread's hold on the exception, and does nothing if none is pending.
void JNICALL ExceptionClear(JNIEnv* jenv) {
    envOf(jenv).pending.reset();
}

// Creates no local reference, unlike ExceptionOccurred, so it suits a check after every call in a
// loop.
jboolean JNICALL ExceptionCheck(JNIEnv* jenv) {
    return envOf(jenv).pending ? JNI_TRUE : JNI_FALSE;
}

// Does not return, since `fatal` aborts the process. The null check is needed because a
// string_view cannot be built from a null pointer.
void JNICALL FatalError(JNIEnv*, const char* message) {
    fatal("FatalError", message ? message : "");
}

// The capacity is checked for its sign and otherwise unused, as a frame is a vector that grows on
// demand. Each successful push has to be matched by one PopLocalFrame on the same thread.
jint JNICALL PushLocalFrame(JNIEnv* jenv, jint capacity) {
    Env& env = envOf(jenv);
    checkNoPending(env, "PushLocalFrame");
    if (capacity < 0) fatal("PushLocalFrame", "negative capacity");
    env.world->pushFrame(env);
    return JNI_OK;
}

// Allowed while an exception is pending, so that native code can unwind its frames on an error
// path.
jobject JNICALL PopLocalFrame(JNIEnv* jenv, jobject result) {
    Env& env = envOf(jenv);
    // Resolved before the frame goes, because `result` is usually a local reference of that very
    // frame. The `ObjectPtr` keeps the object alive in between, and the caller must go on with the
    // returned handle instead of the old one.
    ObjectPtr kept = env.world->resolve(env, result, "PopLocalFrame");
    return env.world->popFrame(env, kept);
}

// Takes any handle that resolves and makes one that does not belong to the thread's local frames.
// It therefore survives PopLocalFrame and lasts until DeleteGlobalRef.
jobject JNICALL NewGlobalRef(JNIEnv* jenv, jobject ref) {
    Env& env = envOf(jenv);
    checkNoPending(env, "NewGlobalRef");
    return env.world->newGlobalRef(env.world->resolve(env, ref, "NewGlobalRef"));
}

// Needs no Env, since global references belong to the world and not to a thread.
void JNICALL DeleteGlobalRef(JNIEnv* jenv, jobject ref) {
    worldOf(jenv).deleteGlobalRef(ref, "DeleteGlobalRef");
}

// The handle is passed on unresolved, because it is the reference that is removed and not the
// object; other handles to the same object are separate.
void JNICALL DeleteLocalRef(JNIEnv* jenv, jobject ref) {
    Env& env = envOf(jenv);
    env.world->deleteLocalRef(env, ref, "DeleteLocalRef");
}

// Compares the objects behind the handles, since two handles with different values can stand for
// one object. This is identity and not equality: two strings made separately from the same text
// are different. Two handles that both resolve to no object count as the same.
jboolean JNICALL IsSameObject(JNIEnv* jenv, jobject a, jobject b) {
    Env& env = envOf(jenv);
    checkNoPending(env, "IsSameObject");
    return env.world->resolve(env, a, "IsSameObject") == env.world->resolve(env, b, "IsSameObject")
               ? JNI_TRUE
               : JNI_FALSE;
}

// Useful for keeping an object reachable in the current frame when the handle at hand may be
// deleted, such as a global reference.
jobject JNICALL NewLocalRef(JNIEnv* jenv, jobject ref) {
    Env& env = envOf(jenv);
    checkNoPending(env, "NewLocalRef");
    return env.world->newLocalRef(env, env.world->resolve(env, ref, "NewLocalRef"));
}

// Reserves nothing, because frames grow on demand. A negative capacity is reported by a return
// value here, whereas PushLocalFrame treats it as fatal.
jint JNICALL EnsureLocalCapacity(JNIEnv* jenv, jint capacity) {
    checkNoPending(envOf(jenv), "EnsureLocalCapacity");
    return capacity < 0 ? JNI_ERR : JNI_OK;
}

// Gives the class of the object itself, not the type through which the caller knows it, so a
// method id looked up on the result can belong to a subclass.
jclass JNICALL GetObjectClass(JNIEnv* jenv, jobject obj) {
    Env& env = envOf(jenv);
    checkNoPending(env, "GetObjectClass");
    ObjectPtr object = env.world->resolve(env, obj, "GetObjectClass");
    if (!object) fatal("GetObjectClass", "null object");
    return static_cast<jclass>(env.world->newLocalRef(env, object->getClass()->shared_from_this()));
}

jboolean JNICALL IsInstanceOf(JNIEnv* jenv, jobject obj, jclass clazz) {
    Env& env = envOf(jenv);
    checkNoPending(env, "IsInstanceOf");
    Class* cls = resolveClass(env, clazz, "IsInstanceOf");
    ObjectPtr object = env.world->resolve(env, obj, "IsInstanceOf");
    // The condition groups as (no object, or assignable). A null reference counts as an instance
    // of any class, as JNI defines it because null can be cast to any type; callers that need a
    // real object must test for null themselves.
    return !object || object->getClass()->isAssignableTo(cls->getName()) ? JNI_TRUE : JNI_FALSE;
}

// Shared by both lookups, with `function` naming the real entry point in messages. A missing
// method returns null with NoSuchMethodError pending, so the caller may skip optional methods
// after clearing it, while a null name or signature is fatal.
jmethodID findMethodId(JNIEnv* jenv, const char* function, jclass clazz, const char* name,
                       const char* signature, bool isStatic) {
    Env& env = envOf(jenv);
    checkNoPending(env, function);
    if (!name || !signature) fatal(function, "null name or signature");
    Class* cls = resolveClass(env, clazz, function);
    Method* method = cls->findMethod(name, signature, isStatic);
    if (!method) {
        // The text tells the two kinds of lookup apart: a failed static search for `run` with
        // "()V" in a/B reads "static a/B.run()V", and the instance search reads the same without
        // the first word.
        env.world->throwNew(env, "java/lang/NoSuchMethodError",
                            std::string(isStatic ? "static " : "") + cls->getName() + "." + name + signature);
        return nullptr;
    }
    // For an inherited method this is the id of the superclass's `Method`, which is why `dispatch`
    // tests the target against the owner by subclass and not by equality.
    return method->getId();
}

// Constructors are looked up here as well, under the name "<init>"; the id is then meant for the
// NewObject forms, as `dispatch` refuses it.
jmethodID JNICALL GetMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    return findMethodId(env, "GetMethodID", cls, name, signature, false);
}

jmethodID JNICALL GetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    return findMethodId(env, "GetStaticMethodID", cls, name, signature, true);
}

// The input is counted in UTF-16 units and need not end in zero, so embedded zero units are kept.
// Null characters are accepted only together with length 0, which gives an empty string.
jstring JNICALL NewString(JNIEnv* jenv, const jchar* chars, jsize length) {
    Env& env = envOf(jenv);
    checkNoPending(env, "NewString");
    // Must come before the conversion to size_t below, where a negative length would turn into a
    // huge one.
    if (length < 0 || (!chars && length > 0)) fatal("NewString", "bad characters or length");
    std::u16string text(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    return static_cast<jstring>(env.world->newLocalRef(env, env.world->newString(std::move(text))));
}

// Counts UTF-16 units, not characters: a character outside the Basic Multilingual Plane counts as
// 2.
jsize JNICALL GetStringLength(JNIEnv* jenv, jstring text) {
    Env& env = envOf(jenv);
    checkNoPending(env, "GetStringLength");
    return static_cast<jsize>(resolveString(env, text, "GetStringLength").chars().size());
}

// Hands out a buffer kept by the world, so the pointer does not depend on the string object. The
// caller has to give the same pointer back through ReleaseStringChars.
const jchar* JNICALL GetStringChars(JNIEnv* jenv, jstring text, jboolean* isCopy) {
    Env& env = envOf(jenv);
    checkNoPending(env, "GetStringChars");
    const StringObject& string = resolveString(env, text, "GetStringChars");
    // JNI lets the caller pass null when it does not care whether it received a copy.
    if (isCopy) *isCopy = JNI_TRUE;
    return env.world->keepCharBuffer(string.chars());
}

// The string is resolved only to check the handle, so it must still be valid at this point:
// release the characters before deleting the reference. The buffer itself is found by its pointer.
// This also works with an exception pending.
void JNICALL ReleaseStringChars(JNIEnv* jenv, jstring text, const jchar* chars) {
    Env& env = envOf(jenv);
    resolveString(env, text, "ReleaseStringChars");
    env.world->releaseBuffer(chars, "ReleaseStringChars");
}

// A null input gives a null string without an exception. The bytes are read up to the first zero
// and must be modified UTF-8, which differs from the standard form: U+1F600 takes six bytes, as
// two surrogates of three bytes each, instead of four.
jstring JNICALL NewStringUTF(JNIEnv* jenv, const char* bytes) {
    Env& env = envOf(jenv);
    checkNoPending(env, "NewStringUTF");
    if (!bytes) return nullptr;
    std::optional<std::u16string> chars = fromModifiedUtf8(bytes);
    // Text in the wrong encoding is treated as misuse and aborts at the call that supplied it,
    // rather than becoming a damaged string that shows up later.
    if (!chars) fatal("NewStringUTF", "input is not valid modified UTF-8: \"" + std::string(bytes) + "\"");
    return static_cast<jstring>(env.world->newLocalRef(env, env.world->newString(std::move(*chars))));
}

// Counts bytes of the modified UTF-8 form without a terminator, so a single "é" gives 2 where
// GetStringLength gives 1. The string is encoded anew for each call, which costs time in
// proportion to its length.
jsize JNICALL GetStringUTFLength(JNIEnv* jenv, jstring text) {
    Env& env = envOf(jenv);
    checkNoPending(env, "GetStringUTFLength");
    return static_cast<jsize>(toModifiedUtf8(resolveString(env, text, "GetStringUTFLength").chars()).size());
}

// The encoded text is a temporary, so it is handed to the world to outlive this call. The pointer
// must go back through ReleaseStringUTFChars.
const char* JNICALL GetStringUTFChars(JNIEnv* jenv, jstring text, jboolean* isCopy) {
    Env& env = envOf(jenv);
    checkNoPending(env, "GetStringUTFChars");
    const StringObject& string = resolveString(env, text, "GetStringUTFChars");
    if (isCopy) *isCopy = JNI_TRUE;
    return env.world->keepUtfBuffer(toModifiedUtf8(string.chars()));
}

// Follows the same rules as ReleaseStringChars: the string handle must still resolve, and a
// pending exception does not matter.
void JNICALL ReleaseStringUTFChars(JNIEnv* jenv, jstring text, const char* chars) {
    Env& env = envOf(jenv);
    resolveString(env, text, "ReleaseStringUTFChars");
    env.world->releaseBuffer(chars, "ReleaseStringUTFChars");
}

// Serves arrays of references, the one kind `resolveArray` accepts; the slots that create
// primitive arrays are not implemented.
jsize JNICALL GetArrayLength(JNIEnv* jenv, jarray array) {
    Env& env = envOf(jenv);
    checkNoPending(env, "GetArrayLength");
    return static_cast<jsize>(resolveArray(env, array, "GetArrayLength").elements().size());
}

// All elements start as the same object, not as copies of it, so a change made through one element
// is seen through the others. A null `initial` gives an array of nulls.
jobjectArray JNICALL NewObjectArray(JNIEnv* jenv, jsize length, jclass elementClass, jobject initial) {
    Env& env = envOf(jenv);
    checkNoPending(env, "NewObjectArray");
    Class* element = resolveClass(env, elementClass, "NewObjectArray");
    // A negative length is an ordinary Java exception, with the number as its message, and it has
    // to be caught before the conversion to size_t further down.
    if (length < 0) {
        env.world->throwNew(env, "java/lang/NegativeArraySizeException", std::to_string(length));
        return nullptr;
    }
    ObjectPtr fill = env.world->resolve(env, initial, "NewObjectArray");
    // A wrong initial element is fatal here, whereas SetObjectArrayElement reports a wrong element
    // as ArrayStoreException.
    if (fill && !fill->getClass()->isAssignableTo(element->getName())) {
        fatal("NewObjectArray", "the initial element is not a " + element->getName());
    }
    auto array = env.world->newArray(*element, std::vector<ObjectPtr>(static_cast<size_t>(length), fill));
    return static_cast<jobjectArray>(env.world->newLocalRef(env, array));
}

// Each successful read makes a new local reference in the current frame. A loop over a long array
// should delete them as it goes, or run inside its own PushLocalFrame and PopLocalFrame.
jobject JNICALL GetObjectArrayElement(JNIEnv* jenv, jobjectArray array, jsize index) {
    Env& env = envOf(jenv);
    checkNoPending(env, "GetObjectArrayElement");
    ArrayObject& items = resolveArray(env, array, "GetObjectArrayElement");
    // The sign is tested first, because -1 converted to size_t would be a very large number. With
    // 3 elements the indexes 0 to 2 pass, and 3 raises the exception with the message "3".
    if (index < 0 || static_cast<size_t>(index) >= items.elements().size()) {
        env.world->throwNew(env, "java/lang/ArrayIndexOutOfBoundsException", std::to_string(index));
        return nullptr;
    }
    return env.world->newLocalRef(env, items.elements()[static_cast<size_t>(index)]);
}

// Checks the index before the element type, so a call that is wrong in both ways reports the
// index. After either exception the array is unchanged.
void JNICALL SetObjectArrayElement(JNIEnv* jenv, jobjectArray array, jsize index, jobject value) {
    Env& env = envOf(jenv);
    checkNoPending(env, "SetObjectArrayElement");
    ArrayObject& items = resolveArray(env, array, "SetObjectArrayElement");
    ObjectPtr object = env.world->resolve(env, value, "SetObjectArrayElement");
    if (index < 0 || static_cast<size_t>(index) >= items.elements().size()) {
        env.world->throwNew(env, "java/lang/ArrayIndexOutOfBoundsException", std::to_string(index));
        return;
    }
    // The type is taken from the array's own class and not from its present contents. A null value
    // skips the test, since null fits any element class.
    Class* component = items.getClass()->getComponentClass();
    if (object && !object->getClass()->isAssignableTo(component->getName())) {
        env.world->throwNew(env, "java/lang/ArrayStoreException", object->getClass()->getName());
        return;
    }
    // Stores the object and not the handle, so the caller may delete its local reference
    // afterwards and the element stays valid.
    items.elements()[static_cast<size_t>(index)] = object;
}

// Binds the functions one at a time under the class's name, the method's name and the function
// pointer. A count of zero or less binds nothing and still answers JNI_OK.
jint JNICALL RegisterNatives(JNIEnv* jenv, jclass clazz, const JNINativeMethod* methods, jint count) {
    Env& env = envOf(jenv);
    checkNoPending(env, "RegisterNatives");
    Class* cls = resolveClass(env, clazz, "RegisterNatives");
    for (jint i = 0; i < count; ++i)
        env.world->registerNative(cls->getName(), methods[i].name, methods[i].fnPtr);
    return JNI_OK;
}

// The usual way for native code to obtain a JavaVM pointer it can keep for other threads, as a
// JNIEnv belongs to one thread only.
jint JNICALL GetJavaVM(JNIEnv* jenv, JavaVM** vm) {
    *vm = worldOf(jenv).getJavaVM();
    return JNI_OK;
}

// The handle is passed on as it is, because the kind of reference is a property of the handle;
// once resolved to an object, it could no longer be told.
jobjectRefType JNICALL GetObjectRefType(JNIEnv* jenv, jobject ref) {
    Env& env = envOf(jenv);
    checkNoPending(env, "GetObjectRefType");
    return env.world->refType(env, ref);
}

// Leaves the world running and reports the failure, so a caller must not assume that its
// references or threads are gone.
jint JNICALL DestroyJavaVM(JavaVM*) {
    engine::log("Java world: DestroyJavaVM is not supported");
    return JNI_ERR;
}

// The third argument, with its thread name and group, is ignored. The result is cast to JNIEnv*
// before it becomes a void*, because the caller will read it back as a JNIEnv* and a void* no
// longer knows the derived type.
jint JNICALL AttachCurrentThread(JavaVM* vm, void** env, void*) {
    *env = static_cast<JNIEnv*>(World::ofVm(vm).attach());
    return JNI_OK;
}

// The thread's base frame lives only while it is attached, so its JNIEnv and local references must
// not be used after this; global references do not depend on it.
jint JNICALL DetachCurrentThread(JavaVM* vm) {
    World::ofVm(vm).detach();
    return JNI_OK;
}

// Reports on the calling thread without attaching it. Callers usually react to JNI_EDETACHED by
// calling AttachCurrentThread, and should then detach again only if they attached.
jint JNICALL GetEnv(JavaVM* vm, void** env, jint version) {
    // Versions compare as plain integers because the major number sits in the upper 16 bits and
    // the minor in the lower: 1.6 is 0x00010006 and 10 is 0x000a0000. A request of 0 falls below
    // the range and gives JNI_EVERSION with a null env.
    if (version < JNI_VERSION_1_1 || version > JNI_VERSION_10) {
        *env = nullptr;
        return JNI_EVERSION;
    }
    Env* current = World::ofVm(vm).currentEnv();
    *env = current ? static_cast<JNIEnv*>(current) : nullptr;
    return current ? JNI_OK : JNI_EDETACHED;
}

}  // namespace

// Fills the table in two passes: each slot of the list first gets an aborting stub, then the
// implemented ones are overwritten. To add a function, define it above with the slot's exact name
// and add its `MOXIBAN_SET` line; without that line the slot keeps aborting.
std::unique_ptr<JNINativeInterface_> makeFunctionTable() {
    auto table = std::make_unique<JNINativeInterface_>();
// The slot name serves twice, as the member to assign and, turned into a string, as the template
// argument that the stub reports. The cast is needed because the stub's type differs from the
// slot's, whereas `MOXIBAN_SET` assigns without one and so lets the compiler check the signature.
#define MOXIBAN_UNPLANNED(slot) table->slot = reinterpret_cast<decltype(table->slot)>(&unplanned<#slot>);
    // Has to run before the `MOXIBAN_SET` lines, as it would otherwise replace the real functions
    // with stubs.
    MOXIBAN_JNI_SLOTS(MOXIBAN_UNPLANNED)
#undef MOXIBAN_UNPLANNED
#define MOXIBAN_SET(slot) table->slot = &slot;
#define MOXIBAN_SET_CALLS(Name)            \
    MOXIBAN_SET(Call##Name##Method)        \
    MOXIBAN_SET(Call##Name##MethodV)       \
    MOXIBAN_SET(Call##Name##MethodA)       \
    MOXIBAN_SET(CallStatic##Name##Method)  \
    MOXIBAN_SET(CallStatic##Name##MethodV) \
    MOXIBAN_SET(CallStatic##Name##MethodA)
    MOXIBAN_SET_CALLS(Object)
    MOXIBAN_SET_CALLS(Boolean)
    MOXIBAN_SET_CALLS(Int)
    MOXIBAN_SET_CALLS(Long)
    MOXIBAN_SET_CALLS(Float)
    MOXIBAN_SET_CALLS(Double)
    MOXIBAN_SET_CALLS(Void)
    MOXIBAN_SET(NewObject)
    MOXIBAN_SET(NewObjectV)
    MOXIBAN_SET(NewObjectA)
    MOXIBAN_SET(GetVersion)
    MOXIBAN_SET(FindClass)
    MOXIBAN_SET(GetSuperclass)
    MOXIBAN_SET(IsAssignableFrom)
    MOXIBAN_SET(Throw)
    MOXIBAN_SET(ThrowNew)
    MOXIBAN_SET(ExceptionOccurred)
    MOXIBAN_SET(ExceptionDescribe)
    MOXIBAN_SET(ExceptionClear)
    MOXIBAN_SET(ExceptionCheck)
    MOXIBAN_SET(FatalError)
    MOXIBAN_SET(PushLocalFrame)
    MOXIBAN_SET(PopLocalFrame)
    MOXIBAN_SET(NewGlobalRef)
    MOXIBAN_SET(DeleteGlobalRef)
    MOXIBAN_SET(DeleteLocalRef)
    MOXIBAN_SET(IsSameObject)
    MOXIBAN_SET(NewLocalRef)
    MOXIBAN_SET(EnsureLocalCapacity)
    MOXIBAN_SET(GetObjectClass)
    MOXIBAN_SET(IsInstanceOf)
    MOXIBAN_SET(GetMethodID)
    MOXIBAN_SET(GetStaticMethodID)
    MOXIBAN_SET(NewString)
    MOXIBAN_SET(GetStringLength)
    MOXIBAN_SET(GetStringChars)
    MOXIBAN_SET(ReleaseStringChars)
    MOXIBAN_SET(NewStringUTF)
    MOXIBAN_SET(GetStringUTFLength)
    MOXIBAN_SET(GetStringUTFChars)
    MOXIBAN_SET(ReleaseStringUTFChars)
    MOXIBAN_SET(GetArrayLength)
    MOXIBAN_SET(NewObjectArray)
    MOXIBAN_SET(GetObjectArrayElement)
    MOXIBAN_SET(SetObjectArrayElement)
    MOXIBAN_SET(RegisterNatives)
    MOXIBAN_SET(GetJavaVM)
    MOXIBAN_SET(GetObjectRefType)
#undef MOXIBAN_SET_CALLS
#undef MOXIBAN_SET
    table->reserved0 = table->reserved1 = table->reserved2 = table->reserved3 = nullptr;
    // The caller owns the table and must keep it alive for as long as a JNIEnv points to it.
    return table;
}

// Builds the much smaller table of a JavaVM, in which each function slot has an implementation and
// no stub is needed.
std::unique_ptr<JNIInvokeInterface_> makeInvokeTable() {
    auto table = std::make_unique<JNIInvokeInterface_>();
    table->reserved0 = table->reserved1 = table->reserved2 = nullptr;
    table->DestroyJavaVM = &DestroyJavaVM;
    table->AttachCurrentThread = &AttachCurrentThread;
    table->DetachCurrentThread = &DetachCurrentThread;
    table->GetEnv = &GetEnv;
    // Daemon threads are attached like any others; this table makes no difference between the two.
    table->AttachCurrentThreadAsDaemon = &AttachCurrentThread;
    return table;
}

}  // namespace host::jvm
