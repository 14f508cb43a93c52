/*
 * Turns static C++ calls into calls of static Java methods, and answers two calls in the other
 * direction. Each method passes a Java method name and a class name to the `JavaCallHelpers`
 * function that fits its return and argument types. The names are strings matched at run time, so
 * a Java method renamed on its side must be renamed here too; the C++ compiler will not notice.
 * The two native entry points run their work inside `Helper::runEntryPoint`.
 */
#include "game/utils/CommonUtils.h"

#include "game/bridge/jni/Helper.h"
#include "game/bridge/jni/HostClasses.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/JavaCallHelpers.h"
#include "game/utils/LocalizedString.h"

const std::string& CommonUtils::deviceClass() {
    // Built once, since nearly every call here passes it by reference.
    static const std::string name = vavir::jni::hostclass::kDeviceHelper;
    return name;
}

int CommonUtils::getTimeStamp() {
    return static_cast<int>(JavaCallHelpers::jniCommonLongCall("getTimeStamp", deviceClass()));
}

int64_t CommonUtils::getTickCount() {
    // Read every frame (the lives clock): the method is kept here.
    static JavaCallHelpers::KeptMethod tickCount;
    // Static like the kept method, so a call made every frame does not build the string again.
    static const std::string name = "getTickCount";
    // A call without a result gives 0, which a caller cannot tell from a real count of 0.
    return JavaCallHelpers::callKept<int64_t>(tickCount, name, deviceClass()).value_or(0);
}

int CommonUtils::getMemory() {
    // The Java side answers a long; an int holds byte counts up to 2147483647, just under 2 GiB.
    return static_cast<int>(JavaCallHelpers::jniCommonLongCall("getMemory", deviceClass()));
}

int64_t CommonUtils::checkAvailableSpace() {
    // Left at 64 bits, because free storage commonly exceeds what an int can hold.
    return JavaCallHelpers::jniCommonLongCall("getAvailableSpace", deviceClass());
}

std::string CommonUtils::getBundleId() {
    return JavaCallHelpers::jniCommonStringCall("getBundleId", deviceClass());
}

std::string CommonUtils::getBundleVersion() {
    return JavaCallHelpers::jniCommonStringCall("getBundleVersion", deviceClass());
}

void CommonUtils::openURL(const std::string& url) {
    JavaCallHelpers::jniCommonVoidCall("openURL", deviceClass(), url);
}

std::string CommonUtils::getDownloadDir(const std::string& name) {
    return JavaCallHelpers::jniCommonStringCall("getDownloadDir", deviceClass(), name);
}

std::string CommonUtils::getFinalDir(const std::string& name) {
    return JavaCallHelpers::jniCommonStringCall("getFinalDir", deviceClass(), name);
}

void CommonUtils::moveDownloadedDir() {
    JavaCallHelpers::jniCommonVoidCall("moveDownloadedDir", deviceClass());
}

void CommonUtils::removeFinalDir() {
    JavaCallHelpers::jniCommonVoidCall("removeFinalDir", deviceClass());
}

void CommonUtils::removeFile(const std::string& path) {
    JavaCallHelpers::jniCommonVoidCall("removeFile", deviceClass(), path);
}

std::string CommonUtils::getFormattedNumberInt(int number) {
    // The helpers ending in I, D and F differ by argument type: a JNI signature names the exact
    // Java parameter type, so an int method is not found under a double's signature.
    return JavaCallHelpers::jniCommonStringCallI("getFormattedNumberInt", deviceClass(), number);
}

std::string CommonUtils::getFormattedNumberDouble(double number) {
    return JavaCallHelpers::jniCommonStringCallD("getFormattedNumberDouble", deviceClass(), number);
}

std::string CommonUtils::getFormattedNumberFloat(float number) {
    return JavaCallHelpers::jniCommonStringCallF("getFormattedNumberFloat", deviceClass(), number);
}

void CommonUtils::sendEmail(const std::string& subject, const std::string& body) {
    JavaCallHelpers::jniCommonVoidCall("sendEmail", deviceClass(), subject, body);
}

void CommonUtils::scheduleRefillLives(const std::string& text, int seconds) {
    // This call goes to the notification activity instead of the device helper. JNI wants class
    // names with slashes, not dots.
    static const std::string activity = kNotificationActivity;
    JavaCallHelpers::jniCommonVoidCall("scheduleRefillLives", activity, text, seconds);
}

// The environment helper asks whether this is the production build.
extern "C" JNIEXPORT jboolean JNICALL MOXIBAN_HOST_ENTRY(EnvironmentHelper, nativeIsProduction)(JNIEnv*,
                                                                                                jclass) {
    return vavir::jni::Helper::runEntryPoint("EnvironmentHelper.nativeIsProduction", [] {
        // `JNI_TRUE` and `JNI_FALSE` are plain integers, so the cast makes the lambda return a
        // `jboolean`.
        return static_cast<jboolean>(gameUtils::EnvironmentUtils::getInstance()->isProd() ? JNI_TRUE
                                                                                          : JNI_FALSE);
    });
}

// The notification activity words its notices in the game's language.
extern "C" JNIEXPORT jstring JNICALL Java_com_gcm_GCMActivity_getString(JNIEnv* env, jclass, jstring key) {
    // The exported name spells the Java package, class and method by the JNI naming rule; changing
    // it on one side alone breaks the link.
    return vavir::jni::Helper::runEntryPoint("GCMActivity.getString", [&] {
        const std::string text = LocalizedString::getString(vavir::jni::Helper::jString2String(env, key));
        return vavir::jni::Helper::string2jString(env, text);
    });
}
