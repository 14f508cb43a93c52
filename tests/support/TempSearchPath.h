#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace testsupport {

// A temporary folder put first on the engine's search paths for one test; files written into it
// are found by name. The previous search paths come back when it goes.
class TempSearchPath {
public:
    TempSearchPath() {
        std::string pattern = (std::filesystem::temp_directory_path() / "moxiban-XXXXXX").string();
        root_ = mkdtemp(pattern.data()) ? pattern : std::string();
        auto* files = engine::FileUtils::getInstance();
        previous_ = files->getSearchPaths();
        std::vector<std::string> paths{root_ + "/"};
        paths.insert(paths.end(), previous_.begin(), previous_.end());
        files->setSearchPaths(paths);
    }
    ~TempSearchPath() {
        engine::FileUtils::getInstance()->setSearchPaths(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempSearchPath(const TempSearchPath&) = delete;
    TempSearchPath& operator=(const TempSearchPath&) = delete;

    // Writes `text` to `name` (folders created) and forgets cached look-ups.
    void write(const std::string& name, const std::string& text) const {
        const auto path = std::filesystem::path(root_) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    void remove(const std::string& name) const {
        std::filesystem::remove(std::filesystem::path(root_) / name);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    const std::string& root() const { return root_; }

private:
    std::string root_;
    std::vector<std::string> previous_;
};

}  // namespace testsupport
