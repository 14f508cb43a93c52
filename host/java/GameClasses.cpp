/*
 * Fills a world with the Java side of the game in one pass, handing the host settings to the
 * classes that need them. Classes with C++ state are created through `emplace`, while the
 * `define...` functions add theirs without returning anything to keep. The order matters where one
 * object is built on another.
 */
#include "host/java/GameClasses.h"

#include "host/java/StandIns.h"
#include "host/java/ads/ADColony.h"
#include "host/java/analytics/DeltaDNA.h"
#include "host/java/analytics/KChava.h"
#include "host/java/android/Bundle.h"
#include "host/java/app/ConnectivityHelper.h"
#include "host/java/app/DBHelper.h"
#include "host/java/app/DeviceHelper.h"
#include "host/java/app/EnvironmentHelper.h"
#include "host/java/app/NativeUtils.h"
#include "host/java/app/RatePrompt.h"
#include "host/java/facebook/GraphService.h"
#include "host/java/facebook/SocialSession.h"
#include "host/java/facebook/WebDialogs.h"
#include "host/java/gcm/GCMActivity.h"
#include "host/java/playerio/BackendClient.h"
#include "host/java/store/PurchasePlugin.h"

namespace host::java {

void installGameClasses(jvm::World& world, const HostSettings& settings) {
    defineBundle(world);
    world.emplace<DBHelper>(world, settings);
    world.emplace<DeviceHelper>(world, settings);
    world.emplace<ConnectivityHelper>(world);
    world.emplace<EnvironmentHelper>(world);
    world.emplace<NativeUtils>(world);
    world.emplace<RatePrompt>(world);
    world.emplace<GCMActivity>(world);
    // The session has to exist before GraphService, whose constructor takes it by reference.
    auto& session = world.emplace<SocialSession>(world, settings.socialAppId);
    world.emplace<GraphService>(world, session);
    world.emplace<WebDialogs>(world);
    world.emplace<ShareDialogs>(world);
    world.emplace<PurchasePlugin>(world);
    // This function and the two for Open Graph and Chartboost add classes that only record, so
    // there is no object for `find` to return.
    defineEventsAndroid(world);
    defineOpenGraphAndroid(world);
    world.emplace<BackendClient>(world, settings);
    defineChartboost(world);
    world.emplace<ADColony>(world);
    world.emplace<KChava>(world);
    world.emplace<DeltaDNA>(world);
}

}  // namespace host::java
