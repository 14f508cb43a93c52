/*
 * Resolves names to full paths and creates folders and files, leaving path lookup and existence
 * checks to the engine while making folders with POSIX calls and writing files with a standard
 * stream.
 */
#include "game/bridge/values/FileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vavir::utils {

std::string FileUtils::getResourcePath(const std::string& name) {
    return engine::FileUtils::getInstance()->fullPathForFilename(name);
}

std::string FileUtils::getDocumentPath(const std::string& name) {
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    // Adds the slash only when it is missing: "/data/app" and "save" give "/data/app/save". An
    // empty folder leaves the name relative.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + name;
}

bool FileUtils::createDirectory(const std::string& name) {
    std::string path = getDocumentPath(name);
    // Only the last level is made, so "a/b" fails while "a" does not exist.
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    struct stat info {};
    // EEXIST is also reported when a plain file has the name, hence the directory test. errno is
    // tested first because stat may overwrite it.
    if (errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    engine::log("FileUtils: cannot create the folder %s", path.c_str());
    return false;
}

bool FileUtils::isFileExist(const std::string& path) {
    return engine::FileUtils::getInstance()->isFileExist(path);
}

bool FileUtils::createFile(const unsigned char* bytes, size_t length, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
    return static_cast<bool>(file);
}

bool FileUtils::createFile(const std::string& text, const std::string& path) {
    // The length comes from size(), so zero bytes inside the text are written too.
    return createFile(reinterpret_cast<const unsigned char*>(text.data()), text.size(), path);
}

}  // namespace vavir::utils
