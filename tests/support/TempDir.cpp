/*
 * The constructor has mkdtemp create the folder; the path stored then serves both writes and the
 * final removal.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace moxiban::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "moxiban-test-XXXXXX").string();
    // Fills in the X's in place, so pattern now names the created folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ignored;
    // With an error_code, a failed removal doesn't throw out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& relative, const std::string& content) const {
    std::filesystem::path full = path_ + relative;
    std::filesystem::create_directories(full.parent_path());
    // The temporary stream closes at the semicolon, before the path is returned.
    std::ofstream(full, std::ios::binary) << content;
    return full.string();
}

}  // namespace moxiban::testing
