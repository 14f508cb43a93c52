/*
 * Adds one assets folder behind the engine's current search paths and undoes that on destruction,
 * purging strings at both ends.
 */
#include "support/BundledAssets.h"

#include <cstdlib>

#include "engine/platform/FileUtils.h"
#include "game/utils/LocalizedString.h"

namespace moxiban::testing {

std::string BundledAssets::folder() {
    // A variable that is set but empty counts as unset.
    const char* assets = std::getenv("MOXIBAN_ASSETS");
    return (assets && *assets ? std::string(assets) : std::string(MOXIBAN_SOURCE_ASSETS)) + "/";
}

BundledAssets::BundledAssets() {
    auto* files = engine::FileUtils::getInstance();
    previous_ = files->getSearchPaths();
    std::vector<std::string> paths = previous_;
    paths.push_back(folder());
    files->setSearchPaths(paths);
    LocalizedString::purge();
}

BundledAssets::~BundledAssets() {
    // Puts back the whole saved list, so paths added meanwhile are dropped and nested instances
    // must end in reverse order.
    engine::FileUtils::getInstance()->setSearchPaths(previous_);
    LocalizedString::purge();
}

}  // namespace moxiban::testing
