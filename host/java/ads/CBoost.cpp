/*
 * Registers the interstitial class with two methods that record their calls and do nothing more,
 * so no ad is shown.
 */
#include "host/java/StandIns.h"

namespace host::java {

// Interstitials (records).
void defineChartboost(jvm::World& world) {
    defineRecordingClass(world, "com/chartboost/CBoost",
                         {
                             {"OnShowInterstitial", "(Ljava/lang/String;)V"},
                             {"OnShowMoreApps", "()V"},
                         });
}

}  // namespace host::java
