#pragma once

// The rewarded-video client of the Java side ("com/adcolony/ADColony"). A video watched to its end
// comes back through "com/adcolony/ADColonyEvents"' entry point `videoADColonyDone`.
class ADColonyMgr {
public:
    static void showVideo();
    // Whether a video request can reach the client.
    static bool isReachable();
};
