#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/events/CustomListeners.h"

namespace managers {

// New content without an application update: the backend serves a content descriptor and the
// video-reward settings, and downloaded files override the packaged ones. This part puts the
// installed downloads first on the search paths, starts the listeners when loading ends, asks for
// the descriptor at most once an hour while the backend session is up, and reads what arrives; the
// comparison with the packaged descriptor, the fetching and the installing of files join with the
// content updates.
class DownloadManager : public engine::Ref {
public:
    static constexpr const char* kDescriptorName = "descriptor.xml";
    static constexpr const char* kVideoSettingsName = "videobooster.xml";
    static constexpr const char* kLastTimeKey = "lastTimeDownload";
    static constexpr int kCheckInterval = 3600;

    // Made on first use: the folder of installed downloads goes in front of the search paths.
    static DownloadManager* getInstance();
    // Ends the instance, as the process end would (tests, a host starting the game again).
    static void destroyInstance();

    // On "fileDownloaded" (payload: the file name) and "loginConnectionEnd", fixed priority 1.
    void initListeners();
    bool isListening() const { return listeners_.size() > 0; }
    // Once the hour has passed since the last request (the setting "lastTimeDownload"), and only
    // while the backend session is up: the time is stored and the descriptor asked for.
    void checkUpdates();
    void initXMLDownload();
    // Asks for the video-booster settings while the backend is up and they are not loaded yet;
    // answers whether it asked.
    bool initXMLVideoDownload();
    // A file the backend client placed in the download folder.
    void onDownloadFinished(const std::string& name);

    bool isDescriptorRequested() const { return descriptorRequested_; }
    bool isVideoSettingsLoaded() const { return videoSettingsLoaded_; }
    bool isNewContentReady() const { return newContentReady_; }
    void setNewContentReady(bool ready) { newContentReady_ = ready; }
    bool isNotEnoughSpace() const { return notEnoughSpace_; }
    void setNotEnoughSpace(bool notEnough) { notEnoughSpace_ = notEnough; }
    bool isDownloading() const { return downloading_; }

private:
    DownloadManager();
    ~DownloadManager() override;

    gameUtils::CustomListeners listeners_;
    bool descriptorRequested_ = false;
    bool videoSettingsLoaded_ = false;
    bool newContentReady_ = false;
    bool notEnoughSpace_ = false;
    bool downloading_ = false;
};

}  // namespace managers
