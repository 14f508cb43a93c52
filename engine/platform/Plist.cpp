/*
 * Turns XML property lists into values and back. Reading lets tinyxml2 build a tree, checks its
 * root, then walks it recursively, copying text into values before the tree is freed. Writing
 * mirrors this: a document shell is built and a recursive writer fills it. Null means "skip this"
 * in both directions, so one bad or empty entry is logged and dropped while the rest survives.
 */
#include "engine/platform/Plist.h"

#include <tinyxml2.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

#include "engine/base/Log.h"

namespace engine::plist {
namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// The result points into the element's text, so it must not outlive the document. An element
// without text gives an empty view.
std::string_view trimmed(const char* text) {
    std::string_view view = text ? text : "";
    const char* blanks = " \t\r\n";
    size_t first = view.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = view.find_last_not_of(blanks);
    return view.substr(first, last - first + 1);
}

// A malformed number is logged and read as 0, so its key or array position is kept.
Value readInteger(const XMLElement* element, const std::string& source) {
    std::string_view text = trimmed(element->GetText());
    long long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed: "12abc" stops early and is refused, as is an empty text or
    // a number too large for a long long.
    if (error != std::errc() || end != text.data() + text.size()) {
        log("plist %s: line %d: bad integer '%.*s'", source.c_str(), element->GetLineNum(),
            static_cast<int>(text.size()), text.data());
        return Value(0);
    }
    // Picks the first kind that fits: 7 is an int, 3000000000 is above INT_MAX but fits an
    // unsigned int, and 5000000000 or -3000000000 becomes a double.
    if (number >= INT_MIN && number <= INT_MAX) return Value(static_cast<int>(number));
    if (number > 0 && number <= UINT_MAX) return Value(static_cast<unsigned int>(number));
    return Value(static_cast<double>(number));
}

Value readReal(const XMLElement* element, const std::string& source) {
    std::string_view text = trimmed(element->GetText());
    double number = 0.0;
    // Reads a point as the decimal sign whatever the locale, which keeps files portable between
    // devices.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        log("plist %s: line %d: bad real '%.*s'", source.c_str(), element->GetLineNum(),
            static_cast<int>(text.size()), text.data());
        return Value(0.0);
    }
    return Value(number);
}

// Answers Null for an element that is not a value (logged); callers skip it.
Value readValue(const XMLElement* element, const std::string& source) {
    const char* name = element->Name();
    if (std::strcmp(name, "dict") == 0) {
        ValueMap dict;
        // Keys and values are siblings, so each good round takes two elements: the key here and
        // its value below.
        for (const XMLElement* key = element->FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0) {
                log("plist %s: line %d: <%s> where a <key> was expected", source.c_str(), key->GetLineNum(),
                    key->Name());
                // Skips this element alone; the next sibling is tried as a key.
                continue;
            }
            // Whatever element follows the key is taken as its value. If it is of an unknown kind,
            // both are passed over.
            const XMLElement* item = key->NextSiblingElement();
            if (!item) {
                log("plist %s: line %d: key without a value", source.c_str(), key->GetLineNum());
                break;
            }
            Value value = readValue(item, source);
            // A key that appears twice keeps its last value, and an empty key element is stored
            // under "".
            if (!value.isNull()) dict[key->GetText() ? key->GetText() : ""] = std::move(value);
            // Steps onto the value, so that the loop's own advance lands on the next key.
            key = item;
        }
        return Value(std::move(dict));
    }
    if (std::strcmp(name, "array") == 0) {
        ValueVector array;
        for (const XMLElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
            Value value = readValue(item, source);
            if (!value.isNull()) array.push_back(std::move(value));
        }
        return Value(std::move(array));
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
        // The text is kept as it stands: data is not decoded, and blanks are not trimmed here as
        // they are for numbers.
        return Value(std::string(element->GetText() ? element->GetText() : ""));
    }
    if (std::strcmp(name, "integer") == 0) return readInteger(element, source);
    if (std::strcmp(name, "real") == 0) return readReal(element, source);
    if (std::strcmp(name, "true") == 0) return Value(true);
    if (std::strcmp(name, "false") == 0) return Value(false);
    log("plist %s: line %d: unknown element <%s> skipped", source.c_str(), element->GetLineNum(), name);
    return Value();
}

// Gives the fewest digits that read back to the same number of type T, so a float 0.1 is written
// "0.1" and not with the extra digits it would show as a double. The buffer is ample for that
// form, so the result code needs no check.
template <typename T>
std::string shortest(T number) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    return std::string(buffer, result.ptr);
}

void writeValue(XMLElement* parent, const Value& value);

void writeDict(XMLElement* parent, const ValueMap& dict) {
    XMLElement* element = parent->InsertNewChildElement("dict");
    for (const auto& [key, item] : dict) {
        // Tested before the key is written: a key without its value would make the reader pair it
        // with the next key.
        if (item.isNull()) {
            log("plist: key '%s' holds no value and is not written", key.c_str());
            continue;
        }
        element->InsertNewChildElement("key")->SetText(key.c_str());
        writeValue(element, item);
    }
}

void writeArray(XMLElement* parent, const ValueVector& array) {
    XMLElement* element = parent->InsertNewChildElement("array");
    for (const auto& item : array) {
        // Dropping an item moves the later ones up: a list of 1, null, 3 is written as 1, 3.
        if (item.isNull()) {
            log("plist: an array item holds no value and is not written");
            continue;
        }
        writeValue(element, item);
    }
}

void writeValue(XMLElement* parent, const Value& value) {
    switch (value.getType()) {
        // Writes no element. The dict and array writers filter nulls out earlier, so that they can
        // log them.
        case Value::Type::NONE:
            break;
        case Value::Type::BYTE:
        // A byte shares the integer element and so reads back as an int.
        case Value::Type::INTEGER:
            parent->InsertNewChildElement("integer")->SetText(value.asInt());
            break;
        case Value::Type::UNSIGNED:
            parent->InsertNewChildElement("integer")->SetText(value.asUnsignedInt());
            break;
        case Value::Type::FLOAT:
            parent->InsertNewChildElement("real")->SetText(shortest(value.asFloat()).c_str());
            break;
        case Value::Type::DOUBLE:
            parent->InsertNewChildElement("real")->SetText(shortest(value.asDouble()).c_str());
            break;
        case Value::Type::BOOLEAN:
            // The element's name is the value; it has no text.
            parent->InsertNewChildElement(value.asBool() ? "true" : "false");
            break;
        case Value::Type::STRING:
            parent->InsertNewChildElement("string")->SetText(value.asString().c_str());
            break;
        case Value::Type::VECTOR:
            writeArray(parent, value.asValueVector());
            break;
        case Value::Type::MAP:
            writeDict(parent, value.asValueMap());
            break;
        // Rebuilt with text keys so that the dict writer can be used: key 7 becomes "7". It reads
        // back as an ordinary string-keyed map.
        case Value::Type::INT_KEY_MAP: {
            ValueMap dict;
            for (const auto& [key, item] : value.asIntKeyMap())
                dict[std::to_string(key)] = item;
            writeDict(parent, dict);
            break;
        }
    }
}

// Builds the XML declaration and the plist element, then lets `writer` add the root container
// under it. The writer is `writeDict` or `writeArray`, matching the type of `root`.
template <typename Root, typename Writer>
std::string document(const Root& root, Writer writer) {
    XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    XMLElement* plist = doc.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    doc.InsertEndChild(plist);
    writer(plist, root);
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // The printer's size counts the closing zero, which does not belong in the string.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

}  // namespace

Value parse(const char* data, size_t size, const std::string& source) {
    XMLDocument doc;
    // The size is passed along, so the data need not end with a zero. Empty input is a parse error
    // and answers Null.
    if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        log("plist %s: not readable XML: %s", source.c_str(), doc.ErrorStr());
        return Value();
    }
    const XMLElement* root = doc.RootElement();
    // The plist wrapper is optional: a bare dict or array at the root is accepted too. An empty
    // wrapper leaves `root` null, which the next test catches.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    // A lone string or number is refused, so a caller gets a map, a list or Null.
    if (!root || (std::strcmp(root->Name(), "dict") != 0 && std::strcmp(root->Name(), "array") != 0)) {
        log("plist %s: no dict or array at the root", source.c_str());
        return Value();
    }
    return readValue(root, source);
}

std::string serialize(const ValueMap& dict) {
    return document(dict, writeDict);
}

std::string serialize(const ValueVector& array) {
    return document(array, writeArray);
}

}  // namespace engine::plist
