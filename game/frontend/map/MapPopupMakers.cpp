/*
 * Builds the table of functions from which the map scene gets its popups. Each default maker holds
 * a layout's file name, loads that layout afresh when called and hands its root, with the owner,
 * to the popup class. One table serves the whole program through installed(), and a map scene
 * copies it during its init.
 */
#include "game/frontend/map/MapPopupMakers.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"

namespace {

// Loads the layout and makes the popup on it; a missing layout is logged and leaves the popup out.
template <typename Popup>
MapPopupMakers::Maker<Popup> fromLayout(const std::string& file) {
    // The file name is captured by value because the maker is stored and called long after
    // fromLayout has returned.
    return [file](engine::Node* owner) -> Popup* {
        engine::Node* layout = engine::ui::LayoutReader::createNodeWithSceneFile(file);
        if (!layout) {
            engine::log("MapScene: no layout '%s', its popup is left out", file.c_str());
            return nullptr;
        }
        return Popup::createWithUI(layout, owner);
    };
}

}  // namespace

MapPopupMakers MapPopupMakers::defaults() {
    MapPopupMakers makers;
    makers.settings = fromLayout<SettingsPopUp>(SettingsPopUp::kLayout);
    makers.inbox = fromLayout<MessagesPopUp>(MessagesPopUp::kLayout);
    makers.lives = fromLayout<LivesPopUp>(LivesPopUp::kLayout);
    makers.boosters = fromLayout<BoostersPopup>(BoostersPopup::kLayout);
    makers.credits = fromLayout<CreditsPopUp>(CreditsPopUp::kLayout);
    makers.ask = fromLayout<AskPopup>(AskPopup::kLayout);
    makers.roadblock = fromLayout<RoadblockPopUp>(RoadblockPopUp::kLayout);
    makers.whosPlaying = fromLayout<WhosFriendPopup>(WhosFriendPopup::kLayout);
    makers.levelIntro = fromLayout<LevelIntroPopup>(LevelIntroPopup::kLayout);
    makers.download = fromLayout<DownloadPopup>(DownloadPopup::kLayout);
    makers.whatsNew = fromLayout<WhatsNewPopup>(WhatsNewPopup::kLayout);
    makers.videoReward = fromLayout<VideoRewardPopup>(VideoRewardPopup::kLayout);
    return makers;
}

// The table is built at the first call and handed out by reference, so a maker assigned here is
// used by scenes initialised later; a running scene keeps its own copy.
MapPopupMakers& MapPopupMakers::installed() {
    static MapPopupMakers makers = defaults();
    return makers;
}
