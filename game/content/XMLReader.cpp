#include "game/content/XMLReader.h"

#include <tinyxml2.h>

#include <cstdlib>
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
        engine::log("XMLReader: %s is not valid XML: %s", name.c_str(), doc.ErrorStr());
        doc.Clear();
        return false;
    }
    return doc.RootElement() != nullptr;
}

tinyxml2::XMLElement* XMLReader::getFirstElement(bool search) const {
    return document(search).RootElement();
}

int XMLReader::toInt(const char* text) {
    if (!text) return 0;
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

std::vector<std::string> XMLReader::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, separator))
        pieces.push_back(piece);
    return pieces;
}
