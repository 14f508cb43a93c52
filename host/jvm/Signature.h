#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::jvm {

// One type of a method descriptor.
struct JavaType {
    // 'V', 'Z', 'B', 'C', 'S', 'I', 'J', 'F', 'D', or 'L' for every reference type (classes and arrays).
    char kind = 'V';
    // For 'L': the class name as FindClass takes it ("java/lang/String", "[Ljava/lang/String;").
    std::string className;

    bool isReference() const { return kind == 'L'; }
};

// A parsed method descriptor such as "(JLjava/lang/String;Landroid/os/Bundle;I)V".
struct Signature {
    std::vector<JavaType> params;
    JavaType result;

    static std::optional<Signature> parse(std::string_view text);
};

// The descriptor of a class as an array element: "Ljava/lang/String;" for a class, the name itself for an
// array class.
std::string elementDescriptor(std::string_view className);

}  // namespace host::jvm
