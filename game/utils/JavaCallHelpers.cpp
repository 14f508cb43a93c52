#include "game/utils/JavaCallHelpers.h"

void JavaCallHelpers::jniCommonVoidCall(const std::string& method, const std::string& className) {
    callVoid(method, className);
}

void JavaCallHelpers::jniCommonVoidCall(const std::string& method, const std::string& className,
                                        const std::string& text) {
    callVoid(method, className, text);
}

void JavaCallHelpers::jniCommonVoidCall(const std::string& method, const std::string& className,
                                        const std::string& text1, const std::string& text2) {
    callVoid(method, className, text1, text2);
}

void JavaCallHelpers::jniCommonVoidCall(const std::string& method, const std::string& className,
                                        const std::string& text, int value) {
    callVoid(method, className, text, value);
}

int64_t JavaCallHelpers::jniCommonLongCall(const std::string& method, const std::string& className) {
    return call<int64_t>(method, className).value_or(0);
}

std::string JavaCallHelpers::jniCommonStringCall(const std::string& method, const std::string& className) {
    return call<std::string>(method, className).value_or("");
}

std::string JavaCallHelpers::jniCommonStringCall(const std::string& method, const std::string& className,
                                                 const std::string& text) {
    return call<std::string>(method, className, text).value_or("");
}

std::string JavaCallHelpers::jniCommonStringCallI(const std::string& method, const std::string& className,
                                                  int value) {
    return call<std::string>(method, className, value).value_or("");
}

std::string JavaCallHelpers::jniCommonStringCallD(const std::string& method, const std::string& className,
                                                  double value) {
    return call<std::string>(method, className, value).value_or("");
}

std::string JavaCallHelpers::jniCommonStringCallF(const std::string& method, const std::string& className,
                                                  float value) {
    return call<std::string>(method, className, value).value_or("");
}
