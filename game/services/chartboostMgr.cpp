/*
 * Passes requests for an interstitial or the more-apps page to the Java client as static calls,
 * without returning a result.
 */
#include "game/services/chartboostMgr.h"

#include "game/bridge/jni/Helper.h"

using vavir::jni::Helper;

void chartboostMgr::onShowInterstitial(const std::string& location) {
    Helper::callStaticVoid(Helper::classes.chartboost, Helper::chartboost.onShowInterstitial, location);
}

void chartboostMgr::onShowMoreApps() {
    Helper::callStaticVoid(Helper::classes.chartboost, Helper::chartboost.onShowMoreApps);
}
