/*
 * Builds the readable text of objects; arrays recurse through the virtual describe of their
 * elements.
 */
#include "host/jvm/Object.h"

#include "engine/platform/JniHelper.h"
#include "host/jvm/Class.h"

namespace host::jvm {

std::string Object::describe() const {
    return class_ ? class_->getName() + " object" : "object";
}

std::string StringObject::utf8() const {
    return engine::JniHelper::utf16ToUtf8(chars_);
}

std::string ArrayObject::describe() const {
    std::string text = "[";
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (i > 0) text += ", ";
        text += elements_[i] ? elements_[i]->describe() : "null";
    }
    return text + "]";
}

std::string ThrowableObject::describe() const {
    std::string name = getClass() ? getClass()->getName() : "java/lang/Throwable";
    // An empty message counts as none, so the text is then the class name alone, without a colon.
    return message_.empty() ? name : name + ": " + message_;
}

}  // namespace host::jvm
