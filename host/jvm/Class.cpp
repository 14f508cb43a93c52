#include "host/jvm/Class.h"

#include <array>
#include <charconv>

#include "host/jvm/World.h"

namespace host::jvm {
namespace {

std::string numberText(double value) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : "?";
}

std::string argumentText(const JavaType& type, const jvalue& value, const ObjectPtr& object) {
    switch (type.kind) {
        case 'Z':
            return value.z ? "true" : "false";
        case 'B':
            return std::to_string(value.b);
        case 'C':
            return std::to_string(value.c);
        case 'S':
            return std::to_string(value.s);
        case 'I':
            return std::to_string(value.i);
        case 'J':
            return std::to_string(value.j);
        case 'F':
            return numberText(value.f);
        case 'D':
            return numberText(value.d);
        default:
            return object ? object->describe() : "null";
    }
}

}  // namespace

Method::Method(Class& owner, std::string name, std::string signatureText, Signature signature, bool isStatic,
               jmethodID id)
    : owner_(owner),
      name_(std::move(name)),
      signatureText_(std::move(signatureText)),
      signature_(std::move(signature)),
      isStatic_(isStatic),
      id_(id) {}

Method& Method::redact(size_t argument) {
    redacted_.insert(argument);
    return *this;
}

Call Method::invoke(World& world, JNIEnv* env, ObjectPtr self, std::vector<jvalue> args,
                    std::vector<ObjectPtr> objects) const {
    CallRecord record{name_, signatureText_, {}, {}};
    for (size_t i = 0; i < signature_.params.size(); ++i) {
        bool redacted = isRedacted(i);
        record.args.push_back(redacted ? "<redacted>"
                                       : argumentText(signature_.params[i], args[i], objects[i]));
        record.objects.push_back(redacted ? nullptr : objects[i]);
    }
    owner_.record(std::move(record));

    Call call(world, env, *this, std::move(self), std::move(args), std::move(objects));
    if (body_) {
        try {
            body_(call);
        } catch (const JavaException& e) {
            call.thrown_ = Call::Thrown{e.getClassName(), e.what()};
        } catch (const std::exception& e) {
            call.thrown_ = Call::Thrown{"java/lang/RuntimeException", e.what()};
        }
    }
    return call;
}

Class::Class(World& world, Class* metaClass, std::string name, Class* superclass, Class* component)
    : Object(metaClass),
      world_(world),
      name_(std::move(name)),
      superclass_(superclass),
      component_(component) {}

bool Class::isSubclassOf(const Class& other) const {
    for (const Class* c = this; c; c = c->superclass_) {
        if (c == &other) return true;
    }
    return false;
}

bool Class::isAssignableTo(std::string_view className) const {
    if (className == "java/lang/Object") return true;
    for (const Class* c = this; c; c = c->superclass_) {
        if (c->name_ == className) return true;
    }
    if (!component_ || className.empty() || className[0] != '[') return false;
    std::string_view target = className.substr(1);
    if (target.size() >= 2 && target.front() == 'L' && target.back() == ';') {
        target = target.substr(1, target.size() - 2);
    } else if (target.empty() || target.front() != '[') {
        return false;
    }
    return component_->isAssignableTo(target);
}

Method& Class::addStaticMethod(const std::string& name, const std::string& signature, MethodBody body) {
    return add(name, signature, std::move(body), true);
}

Method& Class::addMethod(const std::string& name, const std::string& signature, MethodBody body) {
    return add(name, signature, std::move(body), false);
}

Method& Class::add(const std::string& name, const std::string& signature, MethodBody body, bool isStatic) {
    auto key = std::make_pair(name, signature);
    auto it = methods_.find(key);
    if (it != methods_.end()) {
        if (it->second->isStatic() != isStatic)
            fatal(name_ + "." + name, "registered as static and as instance");
        it->second->setBody(std::move(body));
        return *it->second;
    }
    std::optional<Signature> parsed = Signature::parse(signature);
    if (!parsed) fatal(name_ + "." + name, "malformed signature " + signature);
    if (name == "<init>" && (isStatic || parsed->result.kind != 'V'))
        fatal(name_, "a constructor is ()V-shaped");
    auto method = std::make_unique<Method>(*this, name, signature, std::move(*parsed), isStatic, nullptr);
    method->id_ = world_.registerMethodId(method.get());
    method->setBody(std::move(body));
    Method& ref = *method;
    methods_.emplace(std::move(key), std::move(method));
    return ref;
}

Method* Class::findMethod(std::string_view name, std::string_view signature, bool isStatic) {
    for (Class* c = this; c; c = c->superclass_) {
        auto it = c->methods_.find(std::make_pair(std::string(name), std::string(signature)));
        if (it != c->methods_.end() && it->second->isStatic() == isStatic) return it->second.get();
        if (name == "<init>") break;
    }
    return nullptr;
}

std::vector<const Method*> Class::getMethods() const {
    std::vector<const Method*> methods;
    methods.reserve(methods_.size());
    for (const auto& [key, method] : methods_)
        methods.push_back(method.get());
    return methods;
}

void Class::declareNative(const std::string& name, const std::string& signature) {
    std::optional<Signature> parsed = Signature::parse(signature);
    if (!parsed) fatal(name_ + "." + name, "malformed signature " + signature);
    natives_[name] = NativeEntry{name, signature, std::move(*parsed)};
}

const NativeEntry* Class::findNative(std::string_view name) const {
    auto it = natives_.find(name);
    return it == natives_.end() ? nullptr : &it->second;
}

ObjectPtr Class::instantiate() {
    for (Class* c = this; c; c = c->superclass_) {
        if (c->factory_) return c->factory_(*this);
    }
    return std::make_shared<Object>(this);
}

void Class::record(CallRecord record) {
    std::lock_guard<std::mutex> lock(logMutex_);
    if (calls_.size() < kLogLimit) {
        // Room for the whole log at once (memory is only touched as it fills), so that a call made
        // every frame never waits for the log to grow.
        if (calls_.empty()) calls_.reserve(kLogLimit);
        calls_.push_back(std::move(record));
        return;
    }
    calls_[oldest_] = std::move(record);
    oldest_ = (oldest_ + 1) % calls_.size();
}

std::vector<CallRecord> Class::getCalls() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    std::vector<CallRecord> all;
    all.reserve(calls_.size());
    for (size_t i = 0; i < calls_.size(); ++i)
        all.push_back(calls_[(oldest_ + i) % calls_.size()]);
    return all;
}

std::vector<CallRecord> Class::getCalls(std::string_view method) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    std::vector<CallRecord> found;
    for (size_t i = 0; i < calls_.size(); ++i) {
        const CallRecord& call = calls_[(oldest_ + i) % calls_.size()];
        if (call.method == method) found.push_back(call);
    }
    return found;
}

size_t Class::countCalls(std::string_view method) const {
    return getCalls(method).size();
}

std::optional<CallRecord> Class::lastCall(std::string_view method) const {
    std::vector<CallRecord> calls = getCalls(method);
    if (calls.empty()) return std::nullopt;
    return calls.back();
}

void Class::clearCalls() {
    std::lock_guard<std::mutex> lock(logMutex_);
    calls_.clear();
    oldest_ = 0;
}

Call::Call(World& world, JNIEnv* env, const Method& method, ObjectPtr self, std::vector<jvalue> args,
           std::vector<ObjectPtr> objects)
    : world_(world),
      env_(env),
      method_(method),
      self_(std::move(self)),
      args_(std::move(args)),
      objects_(std::move(objects)) {}

std::optional<std::string> Call::stringArg(size_t i) const {
    return World::stringValue(objects_.at(i));
}

std::vector<std::string> Call::stringArrayArg(size_t i) const {
    std::vector<std::string> texts;
    auto array = std::dynamic_pointer_cast<ArrayObject>(objects_.at(i));
    if (!array) return texts;
    for (const auto& element : array->elements())
        texts.push_back(World::stringValue(element).value_or(""));
    return texts;
}

void Call::returnString(const std::optional<std::string>& text) {
    resultObject_ = text ? world_.newString(*text) : nullptr;
}

}  // namespace host::jvm
