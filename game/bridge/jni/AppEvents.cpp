/*
 * Passes app events and Open Graph actions on to static Java methods, one call for each event. The
 * class and method come from Helper's shared tables, and nothing is kept or returned here. JNI
 * does not check arguments against the Java signature, so their order and types have to match it.
 */
#include "game/bridge/jni/AppEvents.h"

#include "game/bridge/jni/Helper.h"

namespace vavir::jni {

void AppEvents::achievedLevel(int level) {
    Helper::callStaticVoid(Helper::classes.eventsAndroid, Helper::eventsAndroid.achievedLevel, level);
}

void AppEvents::completedTutorial(int tutorial) {
    Helper::callStaticVoid(Helper::classes.eventsAndroid, Helper::eventsAndroid.completedTutorial, tutorial);
}

void AppEvents::customEvent(const std::string& name) {
    Helper::callStaticVoid(Helper::classes.eventsAndroid, Helper::eventsAndroid.customEvent, name);
}

void AppEvents::purchaseCompleted(int amount, const std::string& text1, const std::string& text2) {
    Helper::callStaticVoid(Helper::classes.eventsAndroid, Helper::eventsAndroid.purchaseCompleted, amount,
                           text1, text2);
}

void OpenGraphEvents::send(const std::string& appNamespace, const std::string& action,
                           const std::string& object, const std::string& title,
                           const std::string& description, const std::string& link, const std::string& last) {
    // All seven arguments are strings, so two swapped ones would still compile and arrive in the
    // wrong fields.
    Helper::callStaticVoid(Helper::classes.openGraphAndroid, Helper::openGraphAndroid.send, appNamespace,
                           action, object, title, description, link, last);
}

}  // namespace vavir::jni
