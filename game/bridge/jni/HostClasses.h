#pragma once

// The game's own host classes live in a package the build sets (MOXIBAN_HOST_PACKAGE, e.g.
// "com/and/quorvane/tarvello"); their native entry points carry the package in their names
// (MOXIBAN_HOST_PACKAGE_JNI, e.g. "com_and_quorvane_tarvello").

namespace vavir::jni::hostclass {

inline constexpr const char* kDBHelper = MOXIBAN_HOST_PACKAGE "/DBHelper";
inline constexpr const char* kConnectivityHelper = MOXIBAN_HOST_PACKAGE "/ConnectivityHelper";
inline constexpr const char* kDeviceHelper = MOXIBAN_HOST_PACKAGE "/DeviceHelper";
inline constexpr const char* kEnvironmentHelper = MOXIBAN_HOST_PACKAGE "/EnvironmentHelper";
inline constexpr const char* kNativeUtils = MOXIBAN_HOST_PACKAGE "/NativeUtils";
inline constexpr const char* kRatePrompt = MOXIBAN_HOST_PACKAGE "/RatePrompt";
inline constexpr const char* kPurchasePlugin = MOXIBAN_HOST_PACKAGE "/PurchasePlugin";

}  // namespace vavir::jni::hostclass

#define MOXIBAN_JNI_NAME_(package, cls, method) Java_##package##_##cls##_##method
#define MOXIBAN_JNI_NAME(package, cls, method) MOXIBAN_JNI_NAME_(package, cls, method)
// The symbol of a native entry point of one of the game's own host classes, for example
// MOXIBAN_HOST_ENTRY(ConnectivityHelper, nativeConnectivityChanged).
#define MOXIBAN_HOST_ENTRY(cls, method) MOXIBAN_JNI_NAME(MOXIBAN_HOST_PACKAGE_JNI, cls, method)
