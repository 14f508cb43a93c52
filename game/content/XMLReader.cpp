/*
 * Loads XML files into one of two documents shared by the readers, and provides the number and
 * text helpers for parsing them. Each load() discards what the chosen document held, so element
 * pointers from it become invalid and a reader must copy what it needs first. Of the number
 * helpers, toInt() makes do with what it can read, while the wholeNumber() family answers nothing
 * for malformed text.
 */
#include "game/content/XMLReader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

XMLReader::~XMLReader() = default;

void XMLReader::dispose() {}

tinyxml2::XMLDocument& XMLReader::document(bool search) {
    static tinyxml2::XMLDocument searchDocument(true, tinyxml2::PRESERVE_WHITESPACE);
    static tinyxml2::XMLDocument directDocument(true, tinyxml2::PRESERVE_WHITESPACE);
    return search ? searchDocument : directDocument;
}

bool XMLReader::load(const std::string& name, bool search) {
    auto& doc = document(search);
    // Cleared before the file is looked up, so a missing file cannot leave another reader's
    // content to be parsed.
    doc.Clear();
    auto* files = engine::FileUtils::getInstance();
    const std::string path = search ? files->fullPathForFilename(name) : name;
    if (path.empty() || !files->isFileExist(path)) {
        engine::log("XMLReader: %s not found", name.c_str());
        return false;
    }
    const engine::Data data = files->getDataFromFile(path);
    // The bytes read are not NUL-terminated: parse with the explicit length.
    if (doc.Parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize()) != tinyxml2::XML_SUCCESS) {
        // Logged before Clear(), which also resets the error text.
        engine::log("XMLReader: %s is not valid XML: %s", name.c_str(), doc.ErrorStr());
        doc.Clear();
        return false;
    }
    // A file holding only a comment parses without error yet has no root.
    return doc.RootElement() != nullptr;
}

tinyxml2::XMLElement* XMLReader::getFirstElement(bool search) const {
    return document(search).RootElement();
}

int XMLReader::toInt(const char* text) {
    if (!text) return 0;
    // A plain number (most are) is read without the C library's locale-aware parse; anything else,
    // such as leading blanks or trailing text, the way strtoll reads it.
    const char* end = text + std::strlen(text);
    long long value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // from_chars() takes neither leading blanks nor a plus sign, so " 12", "+5" and "12abc" fall
    // through to strtoll(), which gives 12, 5 and 12.
    if (error != std::errc() || stop != end || stop == text) value = std::strtoll(text, nullptr, 10);
    // Clamped before the cast, so "3000000000" becomes 2147483647 instead of wrapping.
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<int> XMLReader::wholeNumber(std::string_view text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
        // from_chars() accepts a minus itself, so without this test "+-5" would read as -5.
        if (begin != end && *begin == '-') return std::nullopt;
    }
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Refuses text with no digits, a value beyond int, and trailing characters such as the "a" in
    // "12a".
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<int> XMLReader::wholeNumber(const tinyxml2::XMLElement* element, const char* name) {
    const char* text = element ? element->Attribute(name) : nullptr;
    if (!text) return std::nullopt;
    return wholeNumber(std::string_view(text));
}

std::optional<int> XMLReader::requireWholeNumber(const tinyxml2::XMLElement* element, const char* name,
                                                 const std::string& file) {
    std::optional<int> value = wholeNumber(element, name);
    if (!value) {
        // Fetched again to tell a malformed attribute from an absent one. The element must not be
        // null here, unlike in wholeNumber().
        const char* text = element->Attribute(name);
        if (text) {
            engine::log("%s: <%s> \"%s\" is \"%s\", not a whole number", file.c_str(), element->Name(), name,
                        text);
        } else {
            engine::log("%s: <%s> lacks the attribute \"%s\"", file.c_str(), element->Name(), name);
        }
    }
    return value;
}

std::vector<std::string> XMLReader::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    std::string piece;
    // getline() fails once the text is used up, which is why a trailing separator adds no empty
    // piece.
    while (std::getline(in, piece, separator))
        pieces.push_back(piece);
    return pieces;
}
