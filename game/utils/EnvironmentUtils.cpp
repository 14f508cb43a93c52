/*
 * Works out the environment from the package identifier each time it is asked and stores no
 * result, so a new identifier source or force flag counts from the next call. `getEnvironment`
 * alone decides; the three checks and the game identifier follow it, while the content host is the
 * same in every environment.
 */
#include "game/utils/EnvironmentUtils.h"

#ifndef MOXIBAN_BACKEND_GAME_DEV
// These defaults keep the file compiling when the build does not define a setting.
#define MOXIBAN_BACKEND_GAME_DEV ""
#endif
#ifndef MOXIBAN_BACKEND_GAME_QA
#define MOXIBAN_BACKEND_GAME_QA ""
#endif
#ifndef MOXIBAN_BACKEND_GAME_PROD
#define MOXIBAN_BACKEND_GAME_PROD ""
#endif
#ifndef MOXIBAN_STATIC_CONTENT_HOST
#define MOXIBAN_STATIC_CONTENT_HOST ""
#endif

namespace gameUtils {

const std::string EnvironmentUtils::PROD_BUNDLE_ID = "com.and.quorvane.tarvello";

EnvironmentUtils* EnvironmentUtils::getInstance() {
    static EnvironmentUtils* instance = new EnvironmentUtils();
    return instance;
}

int EnvironmentUtils::getEnvironment() const {
    if (forceDev_) return ENV_DEV;
    // An empty `std::function` would throw, so a missing source counts as an empty identifier,
    // which does not match production.
    const std::string bundleId = bundleId_ ? bundleId_() : std::string();
    return bundleId == PROD_BUNDLE_ID ? ENV_PROD : ENV_DEV;
}

std::string EnvironmentUtils::getPlayerIOGameId() const {
    switch (getEnvironment()) {
        case ENV_QA:
            return MOXIBAN_BACKEND_GAME_QA;
        case ENV_PROD:
            return MOXIBAN_BACKEND_GAME_PROD;
        default:
            return MOXIBAN_BACKEND_GAME_DEV;
    }
}

std::string EnvironmentUtils::getStaticContentHost() const {
    return MOXIBAN_STATIC_CONTENT_HOST;
}

bool EnvironmentUtils::isDev() const {
    return getEnvironment() == ENV_DEV;
}

bool EnvironmentUtils::isQA() const {
    return getEnvironment() == ENV_QA;
}

bool EnvironmentUtils::isProd() const {
    return getEnvironment() == ENV_PROD;
}

}  // namespace gameUtils
