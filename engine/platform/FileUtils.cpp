/*
 * Resolves names to files, reads them whole, and writes, renames or removes files and property
 * lists. Reads by name go through fullPathForFilename, which tries the search paths and remembers
 * hits, then through readResolved and, for a property list, the parser. Writes meet in
 * writeAtomically, so a target holds either its old or its new content. The search paths, the
 * cache of full paths and the writable path share mutex_. Changes made here go through noteChange,
 * which also takes mutex_, so it must not be called with that lock held.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/platform/Plist.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An atomic write's temporary file is the target's name, this and six random characters.
constexpr const char* kTemporarySuffix = ".tmp-";

// An empty path stays empty: as a search path it then adds nothing before a name, and as the
// writable path it still means "none set". "res" becomes "res/", and "res/" is kept.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// stat follows symbolic links, so a link to a regular file counts. Any failure, a missing file or
// a folder that can't be entered, reads as false.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The temporary folder made for this process, without a trailing slash, or empty while none has
// been made. Before exit it is used only through getWritablePath, under that object's mutex_.
std::string& processFolder() {
    static std::string folder;
    return folder;
}

// Runs from atexit. Errors go into a code that is not looked at, since at this point there is
// nobody left to tell.
void removeProcessFolder() {
    std::error_code ignored;
    if (!processFolder().empty()) fs::remove_all(processFolder(), ignored);
}

// A private folder (mode 0700, unpredictable name) for a process that was given no writable path.
std::string makeProcessFolder() {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "moxiban-XXXXXX").string();
    // mkdtemp replaces the six X's in the string's own buffer, so afterwards the pattern is the
    // real folder name.
    if (!::mkdtemp(pattern.data())) {
        log("FileUtils: cannot create a temporary writable folder in %s: %s", base.c_str(),
            std::strerror(errno));
        // processFolder stays empty here, so the exit handler is not registered and the working
        // folder can't be deleted by it.
        return "./";
    }
    // This call comes before atexit on purpose: the static string is then constructed earlier than
    // the handler is registered, and so is destroyed only after the handler has run.
    processFolder() = pattern;
    std::atexit(removeProcessFolder);
    return pattern + "/";
}

// One write may take only part of the bytes: of 10, a first call may take 4, and the loop goes on
// with the 6 left. A signal just repeats the call. On false, errno tells the cause; with size 0
// the pointer is not used.
bool writeAll(int fd, const unsigned char* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

// Each path gets its slash here, so that a look-up can simply join folder and name, and noteChange
// can compare by prefix.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const auto& path : paths)
        searchPaths_.push_back(withTrailingSlash(path));
    fullPathCache_.clear();
    ++cacheGeneration_;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string entry = withTrailingSlash(path);
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), entry);
    // A remembered answer may no longer be the first match: with "/b/" added in front, a name
    // cached as "/b2/x" could now be found as "/b/x".
    fullPathCache_.clear();
    ++cacheGeneration_;
}

// An absolute name skips both the search paths and the cache. For the others, the lock is held
// only to read the cache and copy the paths, so that slow disk checks don't keep other threads
// waiting; it is taken again to store a hit.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : "";

    std::vector<std::string> paths;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto cached = fullPathCache_.find(filename);
        if (cached != fullPathCache_.end()) return cached->second;
        paths = searchPaths_;
    }
    std::string found;
    if (paths.empty()) {
        std::error_code error;
        // Made absolute so that the cached answer keeps its meaning if the working folder changes
        // later.
        fs::path absolute = fs::absolute(filename, error);
        if (!error && isRegularFile(absolute.string())) found = absolute.string();
    }
    for (const auto& path : paths) {
        if (isRegularFile(path + filename)) {
            found = path + filename;
            // The first folder holding the name wins, which is what gives the order of the search
            // paths its meaning.
            break;
        }
    }
    // Misses are not cached: a download may put the file there later.
    if (!found.empty()) {
        std::lock_guard<std::mutex> lock(mutex_);
        fullPathCache_[filename] = found;
    }
    return found;
}

// Moves the generation that readers of parsed files compare; the cache of full paths is left
// alone. Takes mutex_.
void FileUtils::noteChange(const std::string& path) const {
    // Only a file under a search path can be what a name reads (the settings file usually is not).
    std::lock_guard<std::mutex> lock(mutex_);
    // A relative path can't be compared with the folders, so it counts as searched. The folders
    // end in "/", so "/data/res/" matches "/data/res/a" but not "/data/res2/a".
    const bool searched = searchPaths_.empty() || !isAbsolutePath(path) ||
                          std::any_of(searchPaths_.begin(), searchPaths_.end(),
                                      [&](const std::string& folder) { return path.starts_with(folder); });
    if (searched) ++cacheGeneration_;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(mutex_);
    fullPathCache_.clear();
    ++cacheGeneration_;
}

namespace {

// What is left of an open file, into `bytes` (a vector or a string of char-sized elements), in as
// few reads as its size allows. Answers false, errno set, on a read error.
template <typename Bytes>
bool readRest(int fd, Bytes& bytes) {
    // The size is only a first guess for the buffer. If fstat fails or reports 0, reading starts
    // with one byte and the buffer grows from there.
    struct stat info {};
    const size_t size = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    // A byte more than the size, so that the end shows in the same read when the size holds.
    bytes.resize(size + 1);
    size_t filled = 0;
    while (true) {
        // A full buffer must grow before the next read: asking for 0 bytes would answer 0 and pass
        // for the end of the file. A 100-byte file gets 101 bytes and needs no growth; if it has
        // grown meanwhile, 101 becomes 202.
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    // Cuts off the unused tail, so the size equals the bytes really read, even if the file shrank
    // after fstat.
    bytes.resize(filled);
    return true;
}

// A whole-file read of a name resolved through the search paths; a failure is logged and leaves
// `bytes` empty.
template <typename Bytes>
bool readResolved(const std::string& filename, const std::string& path, Bytes& bytes) {
    // An empty path is how fullPathForFilename reports a miss; the name is passed along only for
    // this message.
    if (path.empty()) {
        log("FileUtils: file not found: '%s'", filename.c_str());
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log("FileUtils: cannot open '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool complete = readRest(fd, bytes);
    ::close(fd);
    if (!complete) {
        log("FileUtils: read error in '%s'", path.c_str());
        // Part of the file may have arrived before the error; callers must not take it for the
        // whole.
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace

Data FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<unsigned char> bytes;
    if (!readResolved(filename, fullPathForFilename(filename), bytes)) return Data();
    // Only complete reads count; a missing or unreadable file leaves the counter as it was.
    ++readCount_;
    return Data(std::move(bytes));
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    if (!readResolved(filename, fullPathForFilename(filename), text)) return "";
    ++readCount_;
    return text;
}

// Goes through the same look-up as the reads, so a folder of that name answers false.
bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

// Unlike file names, folders are looked up on disk at every call, with the lock held only while
// the search paths are copied.
bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return isDirectory(path);
    std::vector<std::string> paths;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        paths = searchPaths_;
    }
    if (paths.empty()) return isDirectory(path);
    for (const auto& base : paths) {
        if (isDirectory(base + path)) return true;
    }
    return false;
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path[0] == '/';
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    // Parents one by one, so that every folder made gets mode 0700.
    std::string prefix;
    // For "/a/b/" the parts are "/", "a", "b" and an empty one, so prefix grows to "/a" and then
    // "/a/b"; the root and the empty part need no mkdir.
    for (const auto& part : fs::path(path)) {
        prefix = (fs::path(prefix) / part).string();
        if (part == "/" || part.empty()) continue;
        // A folder that is already there is fine and keeps its mode, but a file of that name is an
        // error. Parents made before a failure stay.
        if (::mkdir(prefix.c_str(), 0700) != 0 && (errno != EEXIST || !isDirectory(prefix))) {
            log("FileUtils: cannot create folder '%s': %s", prefix.c_str(), std::strerror(errno));
            return false;
        }
    }
    return true;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    if (!isDirectory(path)) return false;
    std::error_code error;
    fs::remove_all(path, error);
    // Noted before the error is looked at, because remove_all may have deleted part of the tree
    // before it failed.
    noteChange(path);
    if (error) {
        log("FileUtils: cannot remove folder '%s': %s", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

// The path is taken as given, not resolved through the search paths. For a symbolic link to a
// file, unlink removes the link and leaves what it points to.
bool FileUtils::removeFile(const std::string& path) const {
    if (!isRegularFile(path)) return false;
    noteChange(path);
    if (::unlink(path.c_str()) != 0) {
        log("FileUtils: cannot remove '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// Both names are noted, as the old one stops leading to the file and the new one may now lead to
// other content. An existing file at newPath is replaced.
bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    noteChange(oldPath);
    noteChange(newPath);
    if (::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        log("FileUtils: cannot rename '%s' to '%s': %s", oldPath.c_str(), newPath.c_str(),
            std::strerror(errno));
        return false;
    }
    return true;
}

long FileUtils::getFileSize(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<long>(info.st_size);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeAtomically(text.data(), text.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
    return writeAtomically(data.getBytes(), data.getSize(), fullPath);
}

// Steps in order: write a temporary file, flush it, close it, run the test hook, rename. Up to the
// rename the target is untouched, so a failure leaves its old content. Size 0 makes an empty file.
bool FileUtils::writeAtomically(const void* bytes, size_t size, const std::string& fullPath) const {
    if (fullPath.empty()) {
        log("FileUtils: write without a file name");
        return false;
    }
    // Beside the target, because a rename is atomic only within one file system. mkostemp creates
    // the file readable and writable by its owner only, and the rename carries that mode over to
    // the target.
    std::string tempPath = fullPath + kTemporarySuffix + "XXXXXX";
    int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        log("FileUtils: cannot write '%s': %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // fsync comes before the rename so that the new name doesn't reach the disk ahead of the
    // content, which could leave an empty file after a power cut.
    bool complete = writeAll(fd, static_cast<const unsigned char*>(bytes), size) && ::fsync(fd) == 0;
    // Kept at once, since the close that follows may change errno.
    int savedErrno = errno;
    // close stands first so that it runs even when the write has failed; otherwise the descriptor
    // would leak.
    complete = (::close(fd) == 0) && complete;
    if (!complete) {
        log("FileUtils: cannot write '%s': %s", fullPath.c_str(), std::strerror(savedErrno));
        ::unlink(tempPath.c_str());
        return false;
    }
    if (atomicWriteHook_ && !atomicWriteHook_(tempPath, fullPath)) {
        log("FileUtils: write of '%s' interrupted before the rename", fullPath.c_str());
        return false;
    }
    noteChange(fullPath);
    if (::rename(tempPath.c_str(), fullPath.c_str()) != 0) {
        log("FileUtils: cannot replace '%s': %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(tempPath.c_str());
        return false;
    }
    return true;
}

// Must not run during a write of the same target, whose temporary file matches too. A folder that
// can't be opened gives an empty loop and the answer 0.
int FileUtils::removeStrayTemporaries(const std::string& fullPath) const {
    const fs::path target(fullPath);
    const std::string prefix = target.filename().string() + kTemporarySuffix;
    // The random part mkostemp fills in.
    const size_t nameSize = prefix.size() + 6;
    std::error_code error;
    int removed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // For "save.plist" the prefix has 15 characters and a full name 21:
        // "save.plist.tmp-Ab12Cd" matches, while "save.plist.tmp-old", with 18, is left alone.
        if (name.size() != nameSize || name.compare(0, prefix.size(), prefix) != 0) continue;
        // is_regular_file follows links, so links are ruled out separately.
        if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        if (::unlink(entry.path().c_str()) == 0) {
            ++removed;
            log("FileUtils: removed '%s', left by a write that never finished", entry.path().c_str());
        }
    }
    return removed;
}

std::string FileUtils::getWritablePath() const {
    // Held while the folder is made, so that two threads asking first at the same time get one
    // folder rather than two.
    std::lock_guard<std::mutex> lock(mutex_);
    if (writablePath_.empty()) {
        // After setWritablePath("") the folder made earlier is used again, so a process makes at
        // most one.
        writablePath_ = processFolder().empty() ? makeProcessFolder() : processFolder() + "/";
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::string folder = withTrailingSlash(path);
    if (!folder.empty() && !isDirectory(folder)) createDirectory(folder);
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = folder;
}

// A null Value stands for a failed read, which has already been logged; the callers therefore
// complain about the root's kind only when it isn't null.
Value FileUtils::readPlist(const std::string& filename) const {
    Data data = getDataFromFile(filename);
    if (data.isNull()) return Value();
    return plist::parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), filename);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    Value root = readPlist(filename);
    // The root is a local about to go away, so its map can be moved out instead of copied.
    if (root.getType() == Value::Type::MAP) return std::move(root.asValueMap());
    if (!root.isNull()) log("FileUtils: '%s' holds an array, not a dict", filename.c_str());
    return {};
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
    Value root = plist::parse(data, size, "(data)");
    if (root.getType() == Value::Type::MAP) return std::move(root.asValueMap());
    if (!root.isNull()) log("FileUtils: the data holds an array, not a dict");
    return {};
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    Value root = readPlist(filename);
    if (root.getType() == Value::Type::VECTOR) return std::move(root.asValueVector());
    if (!root.isNull()) log("FileUtils: '%s' holds a dict, not an array", filename.c_str());
    return {};
}

// The whole list is turned into text first and then written atomically, so a reader doesn't meet
// half a list.
bool FileUtils::writeValueMapToFile(const ValueMap& dict, const std::string& fullPath) const {
    return writeStringToFile(plist::serialize(dict), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& array, const std::string& fullPath) const {
    return writeStringToFile(plist::serialize(array), fullPath);
}

}  // namespace engine
