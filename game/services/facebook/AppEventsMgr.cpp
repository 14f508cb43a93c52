/*
 * Gives game code a thin layer over the Java bridge for app events and open-graph stories, passing
 * arguments on unchanged and returning no outcome.
 */
#include "game/services/facebook/AppEventsMgr.h"

#include "game/bridge/jni/AppEvents.h"

namespace vavir::facebook {

void AppEventsMgr::achievedLevelM(int level) {
    jni::AppEvents::achievedLevel(level);
}

void AppEventsMgr::completedTutorialM(int tutorial) {
    jni::AppEvents::completedTutorial(tutorial);
}

void AppEventsMgr::customeventM(const std::string& name) {
    jni::AppEvents::customEvent(name);
}

void AppEventsMgr::purchaseCompletedM(int amount, const std::string& text1, const std::string& text2) {
    // Both texts have the same type, so the compiler can't catch a swap; their order must match
    // the bridge's.
    jni::AppEvents::purchaseCompleted(amount, text1, text2);
}

void OGEventsMgr::send(const std::string& appNamespace, const std::string& action, const std::string& object,
                       const std::string& title, const std::string& description, const std::string& link,
                       const std::string& last) {
    // The same holds for these seven texts.
    jni::OpenGraphEvents::send(appNamespace, action, object, title, description, link, last);
}

}  // namespace vavir::facebook
