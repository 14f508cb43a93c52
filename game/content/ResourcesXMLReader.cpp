/*
 * Flattens a nested XML descriptor into a list of files, one list for the packaged copy and one
 * for the downloaded copy. loadXML() notes the name, loads the document and calls parse(), which
 * walks the tree: parseFolder() recurses with the path so far, and readFile() appends a record
 * once all its values pass. The packaged flag selects the document, the list and the name used in
 * the log.
 */
#include "game/content/ResourcesXMLReader.h"

#include <tinyxml2.h>

#include <cstring>
#include <optional>

#include "engine/base/Log.h"

ResourcesXMLReader* ResourcesXMLReader::getInstance() {
    static ResourcesXMLReader instance;
    return &instance;
}

void ResourcesXMLReader::loadXML(const std::string& name, bool packaged) {
    (packaged ? localName_ : remoteName_) = name;
    load(name, packaged);
    // Runs even after a failed load: the document is then empty, so the list ends up empty instead
    // of keeping the previous reading.
    parse(packaged);
}

void ResourcesXMLReader::parse(bool packaged) {
    // A second reading of the same kind replaces the first instead of adding to it.
    (packaged ? local_ : remote_).clear();
    const tinyxml2::XMLElement* root = getFirstElement(packaged);
    if (root) parseFolder(root, "", packaged);
}

void ResourcesXMLReader::parseFolder(const tinyxml2::XMLElement* folder, const std::string& path,
                                     bool packaged) {
    const std::string& file = packaged ? localName_ : remoteName_;
    const tinyxml2::XMLElement* first = folder->FirstChildElement("file");
    // With no "file" child, first is null and this loop logs every child element. The loop below
    // then has nothing to visit, so a folder holding only folders adds no records.
    for (auto* skipped = folder->FirstChildElement(); skipped != first;
         skipped = skipped->NextSiblingElement()) {
        const char* name = skipped->Attribute("name");
        engine::log("%s: <%s name=\"%s\"> in \"%s\" comes before the first file and is skipped", file.c_str(),
                    skipped->Name(), name ? name : "", path.c_str());
    }
    for (auto* entry = first; entry; entry = entry->NextSiblingElement()) {
        if (std::strcmp(entry->Name(), "file") == 0) {
            readFile(entry, path, packaged);
        } else if (std::strcmp(entry->Name(), "folder") == 0) {
            const char* name = entry->Attribute("name");
            if (!name || !isSafeRelativePath(name)) {
                engine::log("%s: the folder name \"%s\" in \"%s\" is not a plain relative path; skipped",
                            file.c_str(), name ? name : "", path.c_str());
                // Skips the whole subtree, since no path could be formed for the files in it.
                continue;
            }
            // In "fx/", a folder named "a" is read under "fx/a/".
            parseFolder(entry, path + name + "/", packaged);
        } else {
            engine::log("%s: the element <%s> in \"%s\" is neither a file nor a folder; skipped",
                        file.c_str(), entry->Name(), path.c_str());
        }
    }
}

void ResourcesXMLReader::readFile(const tinyxml2::XMLElement* entry, const std::string& path, bool packaged) {
    const std::string& file = packaged ? localName_ : remoteName_;
    const char* name = entry->Attribute("name");
    const char* md5 = entry->Attribute("md5");
    // Read before the name is checked, so a bad size is logged even for an entry refused for its
    // name.
    const std::optional<int> bytes = requireWholeNumber(entry, "bytes", file);
    if (!name || !isSafeRelativePath(name)) {
        engine::log("%s: the file name \"%s\" in \"%s\" is not a plain relative path; skipped", file.c_str(),
                    name ? name : "", path.c_str());
        return;
    }
    const std::string fullName = path + name;
    if (!md5 || !*md5) {
        engine::log("%s: the file \"%s\" has no md5; skipped", file.c_str(), fullName.c_str());
        return;
    }
    // requireWholeNumber() has already logged the reason.
    if (!bytes) return;
    if (*bytes < 0) {
        engine::log("%s: the file \"%s\" has \"bytes\" %d; skipped", file.c_str(), fullName.c_str(), *bytes);
        return;
    }
    (packaged ? local_ : remote_).push_back({fullName, md5, *bytes});
}

// Checks the name part by part between slashes. "fx/a.png" passes, while "fx//a", "../a" and "fx/"
// fail, the last because an empty part follows its slash.
bool ResourcesXMLReader::isSafeRelativePath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (true) {
        const size_t end = name.find('/', start);
        const std::string part =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        // After a trailing slash, start equals the length; substr() allows that and gives the
        // empty part refused above.
        start = end + 1;
    }
}
