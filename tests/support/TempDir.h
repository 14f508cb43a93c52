#pragma once

#include <string>

namespace moxiban::testing {

// A fresh private folder under the system's temporary folder, removed with its content when the
// object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with "/".
    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + relative; }
    // Writes a file at a relative path, making its folders; answers the full path.
    std::string write(const std::string& relative, const std::string& content) const;

private:
    std::string path_;
};

}  // namespace moxiban::testing
