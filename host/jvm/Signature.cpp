/*
 * Parses method descriptors in one pass from left to right, with a position that moves past each
 * type as it is read, and builds the descriptors that array class names are made of.
 */
#include "host/jvm/Signature.h"

namespace host::jvm {
namespace {

constexpr std::string_view kPrimitives = "ZBCSIJFD";

// Reads one field type at `pos`; answers false on a malformed descriptor.
bool readType(std::string_view text, size_t& pos, JavaType& type) {
    if (pos >= text.size()) return false;
    char c = text[pos];
    if (kPrimitives.find(c) != std::string_view::npos) {
        type.kind = c;
        ++pos;
        return true;
    }
    if (c == 'L') {
        size_t end = text.find(';', pos);
        // Refuses a name without its closing semicolon and the empty name "L;".
        if (end == std::string_view::npos || end == pos + 1) return false;
        type.kind = 'L';
        type.className = std::string(text.substr(pos + 1, end - pos - 1));
        pos = end + 1;
        return true;
    }
    if (c == '[') {
        size_t start = pos;
        while (pos < text.size() && text[pos] == '[')
            ++pos;
        // The element is parsed only to check it and to move pos past it; for "[[I" the class name
        // is the whole text from the first bracket, "[[I".
        JavaType element;
        if (!readType(text, pos, element)) return false;
        type.kind = 'L';
        type.className = std::string(text.substr(start, pos - start));
        return true;
    }
    return false;
}

}  // namespace

std::optional<Signature> Signature::parse(std::string_view text) {
    if (text.empty() || text[0] != '(') return std::nullopt;
    Signature signature;
    size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        JavaType type;
        if (!readType(text, pos, type)) return std::nullopt;
        signature.params.push_back(std::move(type));
    }
    // The parameters ran to the end of the text without a closing parenthesis.
    if (pos >= text.size()) return std::nullopt;
    ++pos;
    // 'V' is accepted only here, because readType refuses it as a parameter or an array element.
    if (pos < text.size() && text[pos] == 'V') {
        signature.result.kind = 'V';
        ++pos;
    } else if (!readType(text, pos, signature.result)) {
        return std::nullopt;
    }
    // Text left over after the result type makes the whole descriptor invalid.
    if (pos != text.size()) return std::nullopt;
    return signature;
}

std::string elementDescriptor(std::string_view className) {
    if (!className.empty() && className[0] == '[') return std::string(className);
    std::string descriptor(1, 'L');
    descriptor.append(className);
    descriptor += ';';
    return descriptor;
}

}  // namespace host::jvm
