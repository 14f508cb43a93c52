#pragma once

#include <functional>

#include "game/frontend/popups/BoostersPopup.h"
#include "game/frontend/popups/CreditsPopUp.h"
#include "game/frontend/popups/DownloadPopup.h"
#include "game/frontend/popups/LevelIntroPopup.h"
#include "game/frontend/popups/MessagesPopUp.h"
#include "game/frontend/popups/RoadblockPopUp.h"
#include "game/frontend/popups/SettingsPopUp.h"
#include "game/frontend/popups/VideoRewardPopup.h"
#include "game/frontend/popups/WhatsNewPopup.h"
#include "game/frontend/popups/WhosFriendPopup.h"
#include "game/level/popups/AskPopup.h"
#include "game/level/popups/LivesPopUp.h"

namespace engine {
class Node;
}

// How the map scene makes each of its popups: one maker per popup, given the owner node (the top
// bar), answering the popup (autoreleased) or null. By default each loads its layout file and makes
// the popup's own class; a popup's own work, or a test, installs another maker without touching the
// scene.
struct MapPopupMakers {
    template <typename Popup>
    using Maker = std::function<Popup*(engine::Node* owner)>;

    Maker<SettingsPopUp> settings;
    Maker<MessagesPopUp> inbox;
    Maker<LivesPopUp> lives;
    Maker<BoostersPopup> boosters;
    Maker<CreditsPopUp> credits;
    Maker<AskPopup> ask;
    Maker<RoadblockPopUp> roadblock;
    Maker<WhosFriendPopup> whosPlaying;
    Maker<LevelIntroPopup> levelIntro;
    Maker<DownloadPopup> download;
    Maker<WhatsNewPopup> whatsNew;
    Maker<VideoRewardPopup> videoReward;

    static MapPopupMakers defaults();
    // The makers new map scenes use (the defaults until changed).
    static MapPopupMakers& installed();
};
