#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/Value.h"

namespace engine {

// File access: search paths, the writable folder, whole-file reads and XML property lists.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Search paths are tried in order; a relative name resolves against each in turn.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Adds a path at the end, or at the front when `front` is set.
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of an existing file, or "" when no search path holds it. An absolute name
    // that exists is answered unchanged. Answers are cached until `purgeCachedEntries`.
    std::string fullPathForFilename(const std::string& filename) const;
    void purgeCachedEntries();

    // Whole-file reads of a name resolved through the search paths (or a full path).
    // A missing file answers empty data / "".
    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    // How many whole-file reads have been done (tests check caching by readers).
    size_t getReadCount() const { return readCount_; }

    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;
    // Creates the folder and its parents (mode 0700).
    bool createDirectory(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    long getFileSize(const std::string& filename) const;
    // Written atomically: a temporary file beside the target, then a rename.
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;

    // The folder the game may write to; always ends with "/".
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // XML property lists (dict, array, string, integer, real, true, false, date, data).
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    bool writeValueMapToFile(const ValueMap& dict, const std::string& fullPath) const;
    bool writeValueVectorToFile(const ValueVector& array, const std::string& fullPath) const;

private:
    FileUtils();

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable std::map<std::string, std::string> fullPathCache_;
    mutable size_t readCount_ = 0;
};

}  // namespace engine
