#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/content/ResourcesXMLReader.h"
#include "game/events/CustomListeners.h"

namespace managers {

// One file of the remote descriptor waiting for its download, and whether it arrived checked.
struct resourceDownload {
    resource file;
    bool downloaded = false;
};

// New content without an application update: the backend serves a content descriptor and the
// video-reward settings, and downloaded files override the packaged ones. At most once an hour while
// the backend session is up it asks for the descriptor, queues what is new or changed against the
// descriptor the game reads now, checks the free space, fetches the files, checks each one's size and
// MD5 against the remote descriptor, and installs the set (ahead of the packaged files) once every file
// of it arrived checked. Names are only ever taken as relative paths of plain segments.
class DownloadManager : public engine::Ref {
public:
    static constexpr const char* kDescriptorName = "descriptor.xml";
    static constexpr const char* kVideoSettingsName = "videobooster.xml";
    static constexpr const char* kLastTimeKey = "lastTimeDownload";
    static constexpr int kCheckInterval = 3600;
    static constexpr size_t kMaxNameLength = 200;

    // Made on first use: the folder of installed downloads goes in front of the search paths.
    static DownloadManager* getInstance();
    // Ends the instance, as the process end would (tests, a host starting the game again).
    static void destroyInstance();

    // Whether a descriptor name can be fetched and installed: a relative path of segments of letters,
    // digits, ".", "_" and "-", none of them "." or "..", at most `kMaxNameLength` long.
    static bool isSafeName(const std::string& name);

    // On "fileDownloaded" (payload: the file name) and "loginConnectionEnd", fixed priority 1.
    void initListeners();
    bool isListening() const { return listeners_.size() > 0; }
    // Once the hour has passed since the last request (the setting "lastTimeDownload", whole
    // seconds), and only while the backend session is up: the time is stored and the descriptor asked
    // for.
    void checkUpdates();
    void initXMLDownload();
    // Asks for the video-booster settings while the backend is up and they are not loaded yet;
    // answers whether it asked.
    bool initXMLVideoDownload();
    // Deletes the downloaded descriptor.
    void removeDescriptor();
    // A file the backend client placed in the download folder.
    void onDownloadFinished(const std::string& name);
    // Queues the remote descriptor's files that are new or changed against the local one.
    void compareFiles();
    // The space check, then one request per queued file still to come.
    void downloadFiles();
    // The checked set becomes the installed content.
    void completeDownload();

    const std::vector<resourceDownload>& getQueue() const { return queue_; }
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

    // Whether the downloaded copy of a queued file has the remote descriptor's size and MD5.
    static bool isIntact(const resource& file, const std::string& path);
    void queue(const resource& file);

    gameUtils::CustomListeners listeners_;
    std::vector<resourceDownload> queue_;
    bool descriptorRequested_ = false;
    bool videoSettingsLoaded_ = false;
    bool newContentReady_ = false;
    bool notEnoughSpace_ = false;
    bool downloading_ = false;
};

}  // namespace managers
