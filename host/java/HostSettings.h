#pragma once

#include <string>

namespace host::java {

// Settings of the host side: what the platform would know about the installed application. Secrets
// live here, never in the game, and never reach a log.
struct HostSettings {
    // The application's private folder; the database and the download folders live under it.
    std::string writablePath;
    // The application package identifier and version the device reports.
    std::string bundleId = "com.and.quorvane.tarvello";
    std::string bundleVersion = "1.0.0";
    // The database pass phrase the helper uses when the game hands it none.
    std::string databaseKey = "K5J1+8Q402*TW6";
    // The device locale for formatted numbers ("en", "de", "fr", ...).
    std::string locale = "en";
    // The application's id at the social network, which the session reports.
    std::string socialAppId = "480311975";
    // The backend's base address ("http://127.0.0.1:PORT"); empty: no backend, the client only records.
    std::string backendUrl;
    // The backend's time-outs for connecting and for a whole request, in milliseconds.
    long backendConnectTimeoutMs = 5000;
    long backendTimeoutMs = 20000;
    // Megabytes a download leaves free on the device.
    int minSpaceMegabytes = 20;

    // The defaults, overridden by MOXIBAN_BUNDLE_ID, MOXIBAN_BUNDLE_VERSION, MOXIBAN_DB_KEY,
    // MOXIBAN_LOCALE and MOXIBAN_BACKEND_URL when they are set.
    static HostSettings fromEnvironment();
};

}  // namespace host::java
