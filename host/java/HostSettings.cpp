/*
 * Builds the host settings from their defaults and the environment.
 */
#include "host/java/HostSettings.h"

#include <cstdlib>

namespace host::java {
namespace {

// Only an unset variable keeps the default; one set to nothing replaces it with an empty string,
// which for the backend address means no backend.
void override(std::string& field, const char* variable) {
    if (const char* value = std::getenv(variable)) field = value;
}

}  // namespace

HostSettings HostSettings::fromEnvironment() {
    HostSettings settings;
    override(settings.bundleId, "MOXIBAN_BUNDLE_ID");
    override(settings.bundleVersion, "MOXIBAN_BUNDLE_VERSION");
    override(settings.databaseKey, "MOXIBAN_DB_KEY");
    override(settings.locale, "MOXIBAN_LOCALE");
    override(settings.backendUrl, "MOXIBAN_BACKEND_URL");
    return settings;
}

}  // namespace host::java
