#pragma once

#include <functional>
#include <string>

namespace gameUtils {

#ifndef MOXIBAN_DEV_AIDS
#define MOXIBAN_DEV_AIDS 0
#endif

// Whether this build runs in production or development. The package identifier decides; until
// the device bridge supplies it, the source answers "" and the build counts as development. The
// development aids (statistics display, debug console, cheats) exist only in a build compiled with
// them (the CMake option MOXIBAN_DEV_AIDS), and there only outside production.
class EnvironmentUtils {
public:
    static constexpr bool kDevelopmentAidsBuilt = MOXIBAN_DEV_AIDS != 0;

    static constexpr int ENV_DEV = 0;
    static constexpr int ENV_QA = 1;
    static constexpr int ENV_PROD = 2;
    // The package identifier of the production build.
    static const std::string PROD_BUNDLE_ID;

    static EnvironmentUtils* getInstance();

    int getEnvironment() const;
    bool isDev() const;
    bool isQA() const;
    bool isProd() const;
    // Built with the aids and not running as the production build.
    bool hasDevelopmentAids() const { return kDevelopmentAidsBuilt && !isProd(); }

    // The backend's game identifier of the environment (settings of the build).
    std::string getPlayerIOGameId() const;
    // The host name of the backend's static-content service (a setting of the build; "" for none).
    std::string getStaticContentHost() const;

    // With the flag set the build counts as development whatever its package.
    void setForceDev(bool force) { forceDev_ = force; }
    bool isForceDev() const { return forceDev_; }
    // Where the package identifier comes from (the device bridge; tests). Empty restores "".
    void setBundleIdSource(std::function<std::string()> source) { bundleId_ = std::move(source); }

private:
    EnvironmentUtils() = default;

    bool forceDev_ = false;
    std::function<std::string()> bundleId_;
};

}  // namespace gameUtils
