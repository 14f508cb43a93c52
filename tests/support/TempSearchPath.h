#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace moxiban::testing {

// A temporary folder put first on the engine's search paths for one test, so files written into it
// are found by name. The previous search paths come back when it goes.
class TempSearchPath {
public:
    TempSearchPath() {
        auto* files = engine::FileUtils::getInstance();
        previous_ = files->getSearchPaths();
        std::vector<std::string> paths{dir_.path()};
        paths.insert(paths.end(), previous_.begin(), previous_.end());
        files->setSearchPaths(paths);
    }
    ~TempSearchPath() { engine::FileUtils::getInstance()->setSearchPaths(previous_); }
    TempSearchPath(const TempSearchPath&) = delete;
    TempSearchPath& operator=(const TempSearchPath&) = delete;

    // Writes a file (folders made) and forgets cached look-ups.
    void write(const std::string& name, const std::string& text) const {
        dir_.write(name, text);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    void remove(const std::string& name) const {
        std::filesystem::remove(dir_.file(name));
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

private:
    TempDir dir_;
    std::vector<std::string> previous_;
};

}  // namespace moxiban::testing
