#pragma once

#include <string>
#include <vector>

namespace moxiban::testing {

// The bundled assets folder (MOXIBAN_ASSETS when set, else the repository's assets/) last on the engine's
// search paths while it lives, with the strings looked up afresh; the previous search paths come back when it
// goes.
class BundledAssets {
public:
    BundledAssets();
    ~BundledAssets();
    BundledAssets(const BundledAssets&) = delete;
    BundledAssets& operator=(const BundledAssets&) = delete;

    // Ends with "/".
    static std::string folder();

private:
    std::vector<std::string> previous_;
};

}  // namespace moxiban::testing
