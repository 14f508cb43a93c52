#pragma once

#include <cstddef>
#include <string>

namespace vavir::utils {

// Files of the social layer, over the engine's file utilities.
class FileUtils {
public:
    // The engine's full path of a packaged file ("" when there is none).
    static std::string getResourcePath(const std::string& name);
    // The path of a name in the writable folder.
    static std::string getDocumentPath(const std::string& name);
    // Makes the folder of that name in the writable folder, private to the application (mode 0700).
    // True when the folder exists afterwards.
    static bool createDirectory(const std::string& name);
    static bool isFileExist(const std::string& path);
    // Writes the bytes, replacing an existing file; false when the file cannot be written.
    static bool createFile(const unsigned char* bytes, size_t length, const std::string& path);
    static bool createFile(const std::string& text, const std::string& path);
};

}  // namespace vavir::utils
