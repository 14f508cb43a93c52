#pragma once

#include <string>

// The interstitial client of the Java side ("com/chartboost/CBoost"); `managers::EventManager`
// decides when one is shown.
class chartboostMgr {
public:
    static void onShowInterstitial(const std::string& location);
    static void onShowMoreApps();
};
