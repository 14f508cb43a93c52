#pragma once

#include <string>
#include <vector>

#include "game/content/XMLReader.h"

// One downloadable content file: its relative path (folders joined with "/"), checksum and size.
struct resource {
    std::string name;
    std::string md5;
    int bytes = 0;
};

// The content descriptor "descriptor.xml": the files of the packaged copy (the local list) and of
// the copy just downloaded (the remote list), which the download manager compares.
class ResourcesXMLReader : public XMLReader {
public:
    static constexpr const char* kFileName = "descriptor.xml";

    static ResourcesXMLReader* getInstance();

    // `packaged`: the name goes through the search paths and fills the local list; otherwise it is a
    // full path (the download folder's copy) and fills the remote list.
    void loadXML(const std::string& name, bool packaged);
    // Refills the chosen list from its document, from the root's first "file" on; without a root the
    // list is left empty. What is skipped is logged with the file's name: a folder before the first
    // file, an unknown element, an entry with a missing or bad value, a name that is not a plain
    // relative path (empty, absolute, with "\", "." or ".." parts), since names become paths.
    void parse(bool packaged);
    // One folder: its entries from its first "file" on, named under `path` ("fx/a/").
    void parseFolder(const tinyxml2::XMLElement* folder, const std::string& path, bool packaged);

    std::vector<resource> getLocalResources() const { return local_; }
    std::vector<resource> getRemoteResources() const { return remote_; }

    // Whether a name is a plain relative path: not empty, not absolute, no "\", and no empty, "." or
    // ".." part between its "/".
    static bool isSafeRelativePath(const std::string& name);

private:
    ResourcesXMLReader() = default;

    void readFile(const tinyxml2::XMLElement* file, const std::string& path, bool packaged);

    std::string localName_ = kFileName;
    std::string remoteName_ = kFileName;
    std::vector<resource> local_;
    std::vector<resource> remote_;
};
