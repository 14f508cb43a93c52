/*
 * Plays the part of a Java VM for native code: it keeps classes by name, hands out handles for
 * objects and methods, and gives each attached thread an Env with a stack of local frames. A
 * reference is only a key into refs_, whose entry keeps the object alive. Calls into Java methods
 * go through invoke, which resolves the arguments, runs the method in a frame of its own and
 * places the result in the caller's frame. Calls into native code find their address with
 * findNative and hold their references in a NativeFrame. One recursive mutex guards the shared
 * tables, since methods that hold it call others that lock it again.
 */
#include "host/jvm/World.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/JniHelper.h"
#include "host/jvm/Env.h"
#include "host/jvm/Functions.h"

namespace host::jvm {
namespace {

// Handles are never reused, not even by a later world, so a stale reference can never alias.
std::atomic<uintptr_t> handleSerial{0};

// Tags fill the two low bits of a handle, so they must stay between 1 and 3; a nonzero tag also
// keeps a handle from looking like null.
constexpr unsigned kLocalTag = 1;
constexpr unsigned kGlobalTag = 2;
constexpr unsigned kMethodTag = 3;

}  // namespace

// The views need not end in a zero byte, so their lengths are passed to the format. The explicit
// flush matters because abort need not flush open streams.
void fatal(std::string_view function, std::string_view message) {
    std::fprintf(stderr, "JNI ERROR in %.*s: %.*s\n", static_cast<int>(function.size()), function.data(),
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

World::World() : functions_(makeFunctionTable()), invokeFunctions_(makeInvokeTable()) {
    // Native code sees vm_ as a plain JavaVM; the world pointer beside the function table is what
    // lets ofVm find the way back.
    vm_.functions = invokeFunctions_.get();
    vm_.world = this;
    defineBootstrapClasses();
}

World::~World() {
    uninstall();
    // Services go while environments and references still exist, and before the lock is taken, so
    // their destruction does not run under the mutex.
    services_.clear();
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    envs_.clear();
    refs_.clear();
    buffers_.clear();
}

void World::defineBootstrapClasses() {
    Class& object = makeClass("java/lang/Object", nullptr, nullptr);
    Class& metaClass = makeClass("java/lang/Class", &object, nullptr);
    // Both classes were made before "java/lang/Class" could be looked up, so their own class is
    // still null and is filled in here. Classes made later get it from makeClass.
    for (auto& [name, cls] : classes_)
        cls->class_ = &metaClass;
    defineClass("java/lang/String");
    Class& throwable = defineClass("java/lang/Throwable");
    // The factory makes instances ThrowableObject, which newThrowable requires in order to store a
    // message.
    throwable.setFactory([](Class& cls) { return std::make_shared<ThrowableObject>(&cls); });
    // A superclass must be defined before its subclasses, since defineClass aborts when it can't
    // find it; this fixes the order of the lines below.
    defineClass("java/lang/Exception", "java/lang/Throwable");
    defineClass("java/lang/Error", "java/lang/Throwable");
    defineClass("java/lang/LinkageError", "java/lang/Error");
    defineClass("java/lang/NoClassDefFoundError", "java/lang/LinkageError");
    defineClass("java/lang/NoSuchMethodError", "java/lang/LinkageError");
    defineClass("java/lang/RuntimeException", "java/lang/Exception");
    defineClass("java/lang/NullPointerException", "java/lang/RuntimeException");
    defineClass("java/lang/IllegalArgumentException", "java/lang/RuntimeException");
    defineClass("java/lang/IllegalStateException", "java/lang/RuntimeException");
    defineClass("java/lang/IndexOutOfBoundsException", "java/lang/RuntimeException");
    defineClass("java/lang/ArrayIndexOutOfBoundsException", "java/lang/IndexOutOfBoundsException");
    defineClass("java/lang/ArrayStoreException", "java/lang/RuntimeException");
    defineClass("java/lang/NegativeArraySizeException", "java/lang/RuntimeException");
    // Marks what exists at this point, so hostClasses leaves these out; a class defined after this
    // loop counts as the host's.
    for (auto& [name, cls] : classes_)
        cls->bootstrap_ = true;
}

Class& World::makeClass(const std::string& name, Class* superclass, Class* component) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = classes_.find(std::string_view("java/lang/Class"));
    // Null only while the first two classes are being made; defineBootstrapClasses repairs those.
    Class* metaClass = it == classes_.end() ? nullptr : it->second.get();
    auto cls = std::make_shared<Class>(*this, metaClass, name, superclass, component);
    Class& ref = *cls;
    classes_[name] = std::move(cls);
    return ref;
}

void World::install() {
    installed_ = true;
    // The helper gets the VM before JNI_OnLoad runs, so code called from there can already reach
    // Java through it.
    engine::JniHelper::setJavaVM(&vm_);
    using OnLoad = jint (*)(JavaVM*, void*);
    if (void* onLoad = dlsym(RTLD_DEFAULT, "JNI_OnLoad")) reinterpret_cast<OnLoad>(onLoad)(&vm_, nullptr);
}

void World::uninstall() {
    if (!installed_) return;
    installed_ = false;
    // Clears the helper only if it still points at this world, so that a world installed later
    // keeps its registration.
    if (engine::JniHelper::getJavaVM() == &vm_) engine::JniHelper::setJavaVM(nullptr);
}

JavaVM* World::getJavaVM() {
    return &vm_;
}

JNIEnv* World::getEnv() {
    return attach();
}

Class& World::defineClass(const std::string& name, const std::string& superclass) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Defining a name again would replace the map's entry and could leave pointers to the old
    // class dangling, so it aborts.
    if (classes_.count(name)) fatal("defineClass", "class " + name + " is defined twice");
    Class* super = findClass(superclass);
    if (!super) fatal("defineClass", "superclass " + superclass + " of " + name + " is not defined");
    return makeClass(name, super, nullptr);
}

// Looks a class up and creates array classes on demand. For "[Ljava/lang/String;" it strips the
// bracket, then the 'L' and ';', and finds "java/lang/String"; "[[Ljava/lang/String;" first
// recurses to the inner array. The new class is stored, so the next lookup answers the same
// object. An unknown element class gives null, and so does a primitive array such as "[I".
Class* World::findClass(std::string_view name) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = classes_.find(name);
    if (it != classes_.end()) return it->second.get();
    // At least one character must follow the bracket, because component.front() below needs a
    // non-empty view.
    if (name.size() < 2 || name[0] != '[') return nullptr;
    std::string_view component = name.substr(1);
    Class* element = nullptr;
    if (component.front() == '[') {
        element = findClass(component);
    } else if (component.size() > 2 && component.front() == 'L' && component.back() == ';') {
        element = findClass(component.substr(1, component.size() - 2));
    }
    if (!element) return nullptr;
    return &makeClass(std::string(name), findClass("java/lang/Object"), element);
}

std::vector<Class*> World::hostClasses() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<Class*> found;
    for (auto& [name, cls] : classes_) {
        if (!cls->isBootstrap() && !cls->isArray()) found.push_back(cls.get());
    }
    return found;
}

// For names that have to exist: an unknown class aborts, where findClass answers null.
Class& World::getClass(std::string_view name) {
    Class* cls = findClass(name);
    if (!cls) fatal("getClass", "class " + std::string(name) + " is not defined");
    return *cls;
}

std::shared_ptr<StringObject> World::newString(std::string_view utf8) {
    return newString(engine::JniHelper::utf8ToUtf16(utf8));
}

std::shared_ptr<StringObject> World::newString(std::u16string chars) {
    return std::make_shared<StringObject>(&getClass("java/lang/String"), std::move(chars));
}

std::shared_ptr<ArrayObject> World::newArray(Class& elementClass, std::vector<ObjectPtr> elements) {
    std::string arrayName(1, '[');
    // The element "java/lang/String" gives "[Ljava/lang/String;", and an element that is itself an
    // array just gains one more bracket.
    arrayName += elementDescriptor(elementClass.getName());
    Class* arrayClass = findClass(arrayName);
    return std::make_shared<ArrayObject>(arrayClass, std::move(elements));
}

std::shared_ptr<ArrayObject> World::newStringArray(const std::vector<std::string>& texts) {
    std::vector<ObjectPtr> elements;
    elements.reserve(texts.size());
    for (const auto& text : texts)
        elements.push_back(newString(text));
    return newArray(getClass("java/lang/String"), std::move(elements));
}

std::shared_ptr<ThrowableObject> World::newThrowable(std::string_view className, std::string message) {
    Class& cls = getClass(className);
    // The cast checks the C++ type of the new instance, so a class whose instances are not
    // ThrowableObject aborts here.
    auto throwable = std::dynamic_pointer_cast<ThrowableObject>(cls.instantiate());
    if (!throwable) fatal("throw", std::string(className) + " is not a java/lang/Throwable");
    throwable->setMessage(std::move(message));
    return throwable;
}

// Answers nullopt both for a null object and for an object that is not a string, so callers can't
// tell the two apart.
std::optional<std::string> World::stringValue(const ObjectPtr& object) {
    auto text = std::dynamic_pointer_cast<StringObject>(object);
    if (!text) return std::nullopt;
    return text->utf8();
}

uintptr_t World::nextHandle(unsigned tag) {
    // The serial sits above the tag: serial 1 with the local tag gives 5, and serial 2 with the
    // global tag gives 10. The atomic increment keeps handles distinct across threads and worlds.
    return (++handleSerial << 2) | tag;
}

World& World::of(JNIEnv* env) {
    return *envOf(env).world;
}

World& World::ofVm(JavaVM* vm) {
    if (!vm) fatal("JavaVM", "null VM");
    return *static_cast<Vm*>(vm)->world;
}

// The cast holds only for environments that attach made, because those are Env objects; any other
// JNIEnv must not come here.
Env& World::envOf(JNIEnv* env) {
    if (!env) fatal("JNIEnv", "null env");
    return *static_cast<Env*>(env);
}

jobject World::newLocalRef(const ObjectPtr& object) {
    return newLocalRef(*attach(), object);
}

// Unlike the overload that takes an Env, this one accepts a local reference of any thread, so host
// code can look at references it does not own.
ObjectPtr World::resolve(jobject ref) {
    if (!ref) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = refs_.find(reinterpret_cast<uintptr_t>(ref));
    if (it == refs_.end()) fatal("resolve", "invalid reference");
    return it->second.object;
}

size_t World::localRefCount() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Uses currentEnv and not attach, so that counting does not attach the thread; an unattached
    // thread has zero.
    Env* env = currentEnv();
    size_t count = 0;
    if (env) {
        for (const auto& frame : env->frames)
            count += frame.size();
    }
    return count;
}

size_t World::globalRefCount() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    size_t count = 0;
    for (const auto& [handle, entry] : refs_)
        count += entry.global ? 1 : 0;
    return count;
}

size_t World::openStringBuffers() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return buffers_.size();
}

ObjectPtr World::resolve(Env& env, jobject ref, const char* function) {
    if (!ref) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = refs_.find(reinterpret_cast<uintptr_t>(ref));
    if (it == refs_.end())
        fatal(function, "invalid reference (deleted, out of its frame, or from another world)");
    // Local references belong to the Env that made them, while global ones have no owner and pass
    // on every thread.
    if (!it->second.global && it->second.owner != &env)
        fatal(function, "local reference used on another thread");
    return it->second.object;
}

jobject World::newLocalRef(Env& env, const ObjectPtr& object) {
    if (!object) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    uintptr_t handle = nextHandle(kLocalTag);
    // The handle goes into both the table and the newest frame: the table resolves it, the frame
    // lets popFrame and detach drop it. Both entries have to be kept in step.
    refs_[handle] = RefEntry{object, false, &env};
    env.frames.back().push_back(handle);
    return reinterpret_cast<jobject>(handle);
}

void World::deleteLocalRef(Env& env, jobject ref, const char* function) {
    if (!ref) return;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto handle = reinterpret_cast<uintptr_t>(ref);
    auto it = refs_.find(handle);
    if (it == refs_.end()) fatal(function, "invalid reference (deleted twice?)");
    if (it->second.global) fatal(function, "a global reference passed as a local one");
    if (it->second.owner != &env) fatal(function, "local reference used on another thread");
    refs_.erase(it);
    // Searches from the newest frame outwards, since a reference may be deleted while frames above
    // its own are open. Leaving the handle in its frame would make localRefCount too high.
    for (auto frame = env.frames.rbegin(); frame != env.frames.rend(); ++frame) {
        auto found = std::find(frame->begin(), frame->end(), handle);
        if (found != frame->end()) {
            frame->erase(found);
            break;
        }
    }
}

jobject World::newGlobalRef(const ObjectPtr& object) {
    if (!object) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    uintptr_t handle = nextHandle(kGlobalTag);
    // Global references are in no frame, so only deleteGlobalRef or the end of the world removes
    // them.
    refs_[handle] = RefEntry{object, true, nullptr};
    return reinterpret_cast<jobject>(handle);
}

void World::deleteGlobalRef(jobject ref, const char* function) {
    if (!ref) return;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = refs_.find(reinterpret_cast<uintptr_t>(ref));
    if (it == refs_.end()) fatal(function, "invalid reference (deleted twice?)");
    if (!it->second.global) fatal(function, "a local reference passed as a global one");
    refs_.erase(it);
}

jobjectRefType World::refType(Env& env, jobject ref) {
    if (!ref) return JNIInvalidRefType;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = refs_.find(reinterpret_cast<uintptr_t>(ref));
    if (it == refs_.end()) return JNIInvalidRefType;
    if (it->second.global) return JNIGlobalRefType;
    // A local reference of another thread is reported as invalid, not as fatal, because this call
    // exists to ask.
    return it->second.owner == &env ? JNILocalRefType : JNIInvalidRefType;
}

void World::pushFrame(Env& env) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    env.frames.emplace_back();
}

jobject World::popFrame(Env& env, const ObjectPtr& result) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The first frame comes from attach and must stay, because newLocalRef writes to frames.back()
    // without a check.
    if (env.frames.size() <= 1) fatal("PopLocalFrame", "no local frame to pop");
    for (uintptr_t handle : env.frames.back())
        refs_.erase(handle);
    env.frames.pop_back();
    // The result arrives as an object, not as a handle, so it survives the loss of its old
    // reference and gets a new one in the frame below.
    return newLocalRef(env, result);
}

Method* World::method(jmethodID id, const char* function) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = methods_.find(reinterpret_cast<uintptr_t>(id));
    if (it == methods_.end()) fatal(function, "invalid method ID (null, or from another world)");
    return it->second;
}

// The table keeps a plain pointer, so the Method must stay at its address for as long as the ID is
// used.
jmethodID World::registerMethodId(Method* method) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    uintptr_t handle = nextHandle(kMethodTag);
    methods_[handle] = method;
    return reinterpret_cast<jmethodID>(handle);
}

void World::throwNew(Env& env, std::string_view className, std::string message) {
    // Replaces an exception that is already pending, and only records the new one; the native code
    // runs on until it checks.
    env.pending = newThrowable(className, std::move(message));
}

char* World::keepUtfBuffer(std::string bytes) {
    auto buffer = std::shared_ptr<char[]>(new char[bytes.size() + 1]);
    std::copy(bytes.begin(), bytes.end(), buffer.get());
    buffer[bytes.size()] = '\0';
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The address handed out is the key, so releaseBuffer needs nothing but the pointer. Until
    // then the map keeps the characters alive, whatever happens to the string they came from.
    buffers_[buffer.get()] = buffer;
    return buffer.get();
}

jchar* World::keepCharBuffer(const std::u16string& chars) {
    auto buffer = std::shared_ptr<jchar[]>(new jchar[chars.size() + 1]);
    std::copy(chars.begin(), chars.end(), buffer.get());
    // The extra element holds a terminating zero, so an empty string still yields a valid,
    // non-null buffer.
    buffer[chars.size()] = 0;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    buffers_[buffer.get()] = buffer;
    return buffer.get();
}

void World::releaseBuffer(const void* buffer, const char* function) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (buffers_.erase(buffer) == 0) fatal(function, "characters that were not handed out (released twice?)");
}

// Runs a Java method for native code. args needs one value for each parameter of the signature, in
// order. A reference of the wrong class aborts, while an exception thrown by the method becomes
// env.pending and the result is zero. The mutex is not held while the method runs.
jvalue World::invoke(Env& env, const char* function, const Method& method, const ObjectPtr& self,
                     std::vector<jvalue> args, jobject* resultRef) {
    const Signature& signature = method.getSignature();
    // Named only when a call goes wrong: a call made every frame builds no text.
    auto where = [&method] {
        return method.getOwner().getName() + "." + method.getName() + method.getSignatureText();
    };
    // Keeps the indexes of the parameters: for "(JLjava/lang/String;)V" slot 0 stays null and slot
    // 1 holds the string. The shared pointers also keep arguments alive if their references are
    // deleted during the call.
    std::vector<ObjectPtr> objects(signature.params.size());
    for (size_t i = 0; i < signature.params.size(); ++i) {
        const JavaType& type = signature.params[i];
        if (!type.isReference()) continue;
        objects[i] = resolve(env, args[i].l, function);
        if (objects[i] && !objects[i]->getClass()->isAssignableTo(type.className)) {
            fatal(function, "argument " + std::to_string(i) + " of " + where() + " is a " +
                                objects[i]->getClass()->getName() + ", not a " + type.className);
        }
    }

    // Arguments were resolved before this, in the caller's frame; local references the method
    // creates are dropped by the pop below.
    pushFrame(env);
    Call call = method.invoke(*this, &env, self, std::move(args), std::move(objects));
    popFrame(env, nullptr);
    if (call.thrown()) env.pending = newThrowable(call.thrown()->className, call.thrown()->message);

    jvalue result{};
    if (env.pending) return result;
    if (signature.result.kind == 'L') {
        const ObjectPtr& object = call.resultObject();
        if (object && !object->getClass()->isAssignableTo(signature.result.className)) {
            fatal(function, where() + " answered a " + object->getClass()->getName());
        }
        // Made after the pop, so the reference belongs to the caller's frame and outlives this
        // call.
        result.l = newLocalRef(env, object);
        if (resultRef) *resultRef = result.l;
    } else if (signature.result.kind != 'V') {
        result = call.result();
    }
    return result;
}

// Answers the thread's Env, creating it on the first call; later calls get the same one, so
// pointers to it hold until detach.
Env* World::attach() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto id = std::this_thread::get_id();
    auto it = envs_.find(id);
    if (it != envs_.end()) return it->second.get();
    auto env = std::make_unique<Env>();
    env->functions = functions_.get();
    env->world = this;
    env->thread = id;
    env->frames.emplace_back();
    Env* raw = env.get();
    envs_[id] = std::move(env);
    return raw;
}

void World::detach() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = envs_.find(std::this_thread::get_id());
    if (it == envs_.end()) return;
    // The references go before the Env, since their entries name it as owner.
    for (const auto& frame : it->second->frames) {
        for (uintptr_t handle : frame)
            refs_.erase(handle);
    }
    envs_.erase(it);
}

Env* World::currentEnv() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = envs_.find(std::this_thread::get_id());
    return it == envs_.end() ? nullptr : it->second.get();
}

void World::registerNative(std::string_view className, std::string_view methodName, void* function) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Registering the same class and method again replaces the earlier function.
    natives_[nativeName(className, methodName)] = function;
}

void* World::findNative(std::string_view className, std::string_view methodName) {
    std::string name = nativeName(className, methodName);
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        auto it = natives_.find(name);
        if (it != natives_.end()) return it->second;
    }
    // Registered functions win over exported symbols; the lock is already released when the loader
    // is asked.
    return dlsym(RTLD_DEFAULT, name.c_str());
}

bool World::hasNative(std::string_view className, std::string_view methodName) {
    // With a gateway, the class's own declarations decide, not the symbols this process can find.
    if (gateway_) {
        Class* cls = findClass(className);
        return cls && cls->findNative(methodName);
    }
    return findNative(className, methodName) != nullptr;
}

// Builds the short JNI symbol name, without a signature, so overloads share one name.
// "com/foo/My_View" and "run" give "Java_com_foo_My_1View_run".
std::string World::nativeName(std::string_view className, std::string_view methodName) {
    auto mangle = [](std::string_view text) {
        std::string out;
        for (char16_t c : engine::JniHelper::utf8ToUtf16(text)) {
            if (c == '/') {
                out += '_';
            } else if (c == '_') {
                out += "_1";
            } else if (c == ';') {
                out += "_2";
            } else if (c == '[') {
                out += "_3";
            } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
                out += static_cast<char>(c);
            } else {
                // Six characters and the terminator fit, since a UTF-16 unit has at most four hex
                // digits; '$' becomes "_00024".
                char hex[8];
                std::snprintf(hex, sizeof hex, "_0%04x", static_cast<unsigned>(c));
                out += hex;
            }
        }
        return out;
    };
    return "Java_" + mangle(className) + "_" + mangle(methodName);
}

void World::checkNativeCall(const Class& cls, const NativeEntry& entry, std::string_view argumentKinds,
                            char resultKind) {
    // Compares kinds only: "(JLjava/lang/String;I)V" becomes "JLI" with result 'V', so a wrong
    // class among the references is not noticed here.
    std::string declared;
    for (const JavaType& type : entry.signature.params)
        declared += type.kind;
    if (declared == argumentKinds && entry.signature.result.kind == resultKind) return;
    fatal(nativeName(cls.getName(), entry.name), "called as (" + std::string(argumentKinds) + ")" +
                                                     resultKind + " but declared " + entry.signatureText);
}

void World::deliverLater(std::function<void()> task) {
    if (deliverImmediately_) {
        // In this mode the task runs on the calling thread and is finished before the method
        // returns.
        task();
        return;
    }
    // The queue may outlive the world, so the task holds only a weak pointer and is dropped once
    // alive_ is gone.
    std::weak_ptr<bool> alive = alive_;
    engine::MainThreadQueue::getInstance().post([alive, task = std::move(task)] {
        if (alive.lock()) task();
    });
}

// Opens a local frame around one call into native code, attaching the thread if needed. The Env is
// held by reference, so the thread must not be detached while this object lives.
NativeFrame::NativeFrame(World& w, std::string_view className, std::string nativeName)
    : world(w), envState(*w.attach()), name(std::move(nativeName)) {
    world.pushFrame(envState);
    if (Class* cls = world.findClass(className)) {
        classRef_ = static_cast<jclass>(world.newLocalRef(envState, cls->shared_from_this()));
    }
}

NativeFrame::~NativeFrame() {
    // Drops the class reference, the arguments and whatever the native code left in this frame; a
    // result must be taken out with keep before this.
    world.popFrame(envState, nullptr);
}

JNIEnv* NativeFrame::env() const {
    return &envState;
}

// Logs and clears a pending exception, so that it does not leak into the next call on this thread.
// The destructor does not do this, so it has to be called after the native function returns.
void NativeFrame::finish() {
    if (!envState.pending) return;
    engine::log("Java world: native %s left an exception pending: %s", name.c_str(),
                envState.pending->describe().c_str());
    envState.pending.reset();
}

// Turns a returned reference into an object that outlives the frame; null stays null, and a stale
// reference aborts under the native's name.
ObjectPtr NativeFrame::keep(jobject ref) {
    return world.resolve(envState, ref, name.c_str());
}

// Arguments are local references in this frame, so they stay valid until it is popped unless the
// native code deletes them.
jstring NativeFrame::arg(std::string_view text) {
    return static_cast<jstring>(world.newLocalRef(envState, world.newString(text)));
}

jobjectArray NativeFrame::arg(const std::vector<std::string>& texts) {
    return static_cast<jobjectArray>(world.newLocalRef(envState, world.newStringArray(texts)));
}

jobject NativeFrame::arg(const ObjectPtr& object) {
    return world.newLocalRef(envState, object);
}

}  // namespace host::jvm
