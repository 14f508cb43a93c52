/*
 * Registers the game services methods the game calls. Sign-in, scores, achievements and their
 * screens are listed only by name and signature in one recording table, with no behaviour given
 * here, while `isSignedIn` gets its own handler.
 */
#include "host/java/app/NativeUtils.h"

#include "host/java/StandIns.h"
#include "host/java/app/HostPackage.h"

namespace host::java {

std::string NativeUtils::className() {
    return hostClassName("NativeUtils");
}

NativeUtils::NativeUtils(jvm::World& world) {
    jvm::Class& cls = defineRecordingClass(world, className(),
                                           {
                                               {"gameServicesSignIn", "()V"},
                                               {"gameServicesSignOut", "()V"},
                                               {"submitScore", "(Ljava/lang/String;J)V"},
                                               {"unlockAchievement", "(Ljava/lang/String;)V"},
                                               {"incrementAchievement", "(Ljava/lang/String;I)V"},
                                               {"showAchievements", "()V"},
                                               {"showLeaderboards", "()V"},
                                               {"showLeaderboard", "(Ljava/lang/String;)V"},
                                           });
    // Added apart from the table because it must answer with a value. The handler reads
    // `signedIn_` at each call, so a later change shows at once.
    cls.addStaticMethod("isSignedIn", "()Z", [this](jvm::Call& call) { call.returnBool(signedIn_); });
}

}  // namespace host::java
