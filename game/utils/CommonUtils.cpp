#include "game/utils/CommonUtils.h"

#include "game/services/jni/HostClasses.h"
#include "game/utils/JavaCallHelpers.h"

std::string CommonUtils::deviceClass() {
    return vavir::jni::hostclass::kDeviceHelper;
}

int CommonUtils::getTimeStamp() {
    return static_cast<int>(JavaCallHelpers::jniCommonLongCall("getTimeStamp", deviceClass()));
}

int64_t CommonUtils::getTickCount() {
    return JavaCallHelpers::jniCommonLongCall("getTickCount", deviceClass());
}

int CommonUtils::getMemory() {
    return static_cast<int>(JavaCallHelpers::jniCommonLongCall("getMemory", deviceClass()));
}

int64_t CommonUtils::checkAvailableSpace() {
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
    JavaCallHelpers::jniCommonVoidCall("scheduleRefillLives", kNotificationActivity, text, seconds);
}
