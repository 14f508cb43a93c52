#pragma once

#include <memory>
#include <string>
#include <vector>

namespace host::jvm {

class Class;

// An object of the Java world. Every reference the game holds (local or global) points at one of these.
class Object : public std::enable_shared_from_this<Object> {
public:
    explicit Object(Class* cls) : class_(cls) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    Class* getClass() const { return class_; }
    // The text a call log shows for this object.
    virtual std::string describe() const;

private:
    friend class World;
    Class* class_;
};

using ObjectPtr = std::shared_ptr<Object>;

// "java/lang/String": UTF-16 code units, as in a real VM.
class StringObject : public Object {
public:
    StringObject(Class* cls, std::u16string chars) : Object(cls), chars_(std::move(chars)) {}

    const std::u16string& chars() const { return chars_; }
    // The text as standard UTF-8.
    std::string utf8() const;
    std::string describe() const override { return utf8(); }

private:
    std::u16string chars_;
};

// An array of references; its class names the element type ("[Ljava/lang/String;").
class ArrayObject : public Object {
public:
    ArrayObject(Class* cls, std::vector<ObjectPtr> elements) : Object(cls), elements_(std::move(elements)) {}

    std::vector<ObjectPtr>& elements() { return elements_; }
    const std::vector<ObjectPtr>& elements() const { return elements_; }
    std::string describe() const override;

private:
    std::vector<ObjectPtr> elements_;
};

// Any "java/lang/Throwable".
class ThrowableObject : public Object {
public:
    using Object::Object;

    const std::string& getMessage() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    std::string describe() const override;

private:
    std::string message_;
};

}  // namespace host::jvm
