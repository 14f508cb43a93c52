#pragma once

#include "host/jvm/World.h"

namespace host::java {

// The rewarded-video client: `showVideo` lands in the call log and, unless the script says the player
// closes videos early, reports the video watched to its end at the next frame, through the game's
// entry point of "com/adcolony/ADColonyEvents".
class ADColony {
public:
    static constexpr const char* kClassName = "com/adcolony/ADColony";
    static constexpr const char* kEventsClassName = "com/adcolony/ADColonyEvents";
    static constexpr const char* kDoneEntryPoint = "videoADColonyDone";

    explicit ADColony(jvm::World& world);

    void setWatchesToTheEnd(bool watches) { watches_ = watches; }

private:
    jvm::World& world_;
    bool watches_ = true;
};

}  // namespace host::java
