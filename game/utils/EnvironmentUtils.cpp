#include "game/utils/EnvironmentUtils.h"

namespace gameUtils {

const std::string EnvironmentUtils::PROD_BUNDLE_ID = "com.and.quorvane.tarvello";

EnvironmentUtils* EnvironmentUtils::getInstance() {
    static EnvironmentUtils* instance = new EnvironmentUtils();
    return instance;
}

int EnvironmentUtils::getEnvironment() const {
    if (forceDev_) return ENV_DEV;
    const std::string bundleId = bundleId_ ? bundleId_() : std::string();
    return bundleId == PROD_BUNDLE_ID ? ENV_PROD : ENV_DEV;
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
