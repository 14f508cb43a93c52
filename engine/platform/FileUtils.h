#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/Value.h"

namespace engine {

// File access: search paths, the writable folder, whole-file reads and XML property lists.
// Lookups and reads are safe from loader threads; search paths and the writable path are set on
// the game thread.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Search paths are tried in order; a relative name resolves against each in turn. With no
    // search path set, names resolve against the working folder. Changing them purges the cache.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Adds a path at the end, or at the front when `front` is set.
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of an existing file, or "" when no search path holds it. An absolute name
    // that exists is answered unchanged. Answers are cached until `purgeCachedEntries`.
    std::string fullPathForFilename(const std::string& filename) const;
    void purgeCachedEntries();

    // Whole-file reads of a name resolved through the search paths (or a full path).
    // A missing file answers empty data / "" and is logged with its name.
    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    // How many whole-file reads have been done (tests check caching by readers).
    size_t getReadCount() const { return readCount_.load(); }
    // Changes whenever what a name reads may have changed: the search paths, a purge, or a write, removal
    // or rename through this class under a search path. Readers that keep parsed files drop them when it
    // changes.
    std::uint64_t getCacheGeneration() const { return cacheGeneration_.load(); }

    bool isFileExist(const std::string& filename) const;
    // A folder given absolute, or found under one of the search paths.
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;
    // Creates the folder and its parents (mode 0700).
    bool createDirectory(const std::string& path) const;
    // Removes the folder and everything in it.
    bool removeDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    // Size in bytes, or -1 when the file is missing.
    long getFileSize(const std::string& filename) const;
    // Written atomically: a temporary file beside the target, then a rename. The folder must exist.
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    // Removes the temporary files an atomic write of `fullPath` left when its process was killed
    // before the rename; answers how many went. The target itself is never touched.
    int removeStrayTemporaries(const std::string& fullPath) const;

    // The folder the game may write to; always ends with "/". Until one is set, a private
    // folder made for this process in the system's temporary folder (removed at exit).
    std::string getWritablePath() const;
    // Creates the folder when missing; "" goes back to the per-process folder.
    void setWritablePath(const std::string& path);

    // XML property lists (see Plist.h for the element kinds). A missing or unreadable file, or a
    // root of the other kind, answers an empty container and is logged.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    bool writeValueMapToFile(const ValueMap& dict, const std::string& fullPath) const;
    bool writeValueVectorToFile(const ValueVector& array, const std::string& fullPath) const;

    // Tests only: called after an atomic write's temporary file is complete and before the rename.
    // Answering false stops there, as a crash would (the temporary file stays, the target is
    // untouched, the write answers false). An empty hook removes it.
    using AtomicWriteHook = std::function<bool(const std::string& tempPath, const std::string& targetPath)>;
    void setAtomicWriteHook(AtomicWriteHook hook) { atomicWriteHook_ = std::move(hook); }

private:
    FileUtils() = default;
    bool writeAtomically(const void* bytes, size_t size, const std::string& fullPath) const;
    Value readPlist(const std::string& filename) const;
    void noteChange(const std::string& path) const;

    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
    mutable std::mutex mutex_;
    // Hashed: names share long folder prefixes, which an ordered look-up compares again and again.
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
    mutable std::atomic<size_t> readCount_{0};
    mutable std::atomic<std::uint64_t> cacheGeneration_{0};
    AtomicWriteHook atomicWriteHook_;
};

}  // namespace engine
