/*
 * Runs a content update as a chain of events rather than in one call. A request leaves through the
 * backend session, and its arrival comes back as an event to onDownloadFinished, which compares
 * the lists after a descriptor or checks a queued file and installs the set after the last one.
 * The queue and its `downloaded` marks carry the progress between these steps, and the flags tell
 * the rest of the game where the work stands. initListeners has to run before the first request,
 * or arrivals go unheard.
 */
#include "game/services/DownloadManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "game/content/VideoBoosterXMLReader.h"
#include "game/events/GameEventNames.h"
#include "game/services/FBManager.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/Digests.h"
#include "game/utils/StringUtils.h"

namespace managers {

namespace {

const GameEventNames& events() {
    static const GameEventNames names;
    return names;
}

// Returns a reference to the pointer, so that getInstance can set it and the destructor can clear
// it.
DownloadManager*& instance() {
    static DownloadManager* current = nullptr;
    return current;
}

void dispatch(const std::string& name) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

bool isSegmentCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// A name from outside, fit for the log: bounded, and nothing that is not printable.
std::string printable(const std::string& name) {
    std::string out = name.substr(0, 64);
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up are negative and caught by the first test;
        // where it is unsigned, the second test catches them.
        if (c < 0x20 || c > 0x7e) c = '?';
    }
    return name.size() > out.size() ? out + "..." : out;
}

}  // namespace

DownloadManager* DownloadManager::getInstance() {
    if (!instance()) instance() = new DownloadManager();
    return instance();
}

void DownloadManager::destroyInstance() {
    // Gives up the reference made in getInstance. The destructor clears the pointer, so an object
    // retained elsewhere stays the instance until its last release.
    if (DownloadManager* current = instance()) current->release();
}

DownloadManager::DownloadManager() {
    const std::string installed = CommonUtils::getFinalDir("");
    if (!installed.empty()) engine::FileUtils::getInstance()->addSearchPath(installed, true);
}

DownloadManager::~DownloadManager() {
    if (instance() == this) instance() = nullptr;
}

// Checks the name one segment at a time. "a/b.png" passes as "a" and "b.png"; "/a", "a//b" and
// "a/" fail because each yields an empty segment, and "a/../b" fails on "..".
bool DownloadManager::isSafeName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    size_t start = 0;
    while (true) {
        const size_t end = name.find('/', start);
        const std::string segment =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (segment.empty() || segment == "." || segment == ".." ||
            !std::all_of(segment.begin(), segment.end(), isSegmentCharacter))
            return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

void DownloadManager::initListeners() {
    // Lets the method be called again without each event being handled twice.
    listeners_.clear();
    FBManager* social = FBManager::getInstance();
    listeners_.add(social->fileDownloaded, [this](engine::EventCustom* event) {
        const auto* name = static_cast<const std::string*>(event->getUserData());
        if (name) onDownloadFinished(*name);
    });
    listeners_.add(social->loginConnectionEnd, [this](engine::EventCustom*) { checkUpdates(); });
}

void DownloadManager::checkUpdates() {
    if (!FBManager::getInstance()->isPIOConnected()) return;
    const int64_t now = CommonUtils::getTimeStamp();
    auto* settings = engine::UserDefault::getInstance();
    // Whole seconds: a float would round a time stamp of today to 128 seconds.
    const auto last = static_cast<int64_t>(settings->getDoubleForKey(kLastTimeKey, 0.0));
    // With 10000 stored, calls up to 13599 return here and 13600 goes on. Without a stored time
    // `last` is 0, so the first check passes.
    if (now < last + kCheckInterval) return;
    // Stored before the request, so the hour also starts anew when initXMLDownload finds a
    // descriptor already asked for.
    settings->setDoubleForKey(kLastTimeKey, static_cast<double>(now));
    initXMLDownload();
}

void DownloadManager::initXMLDownload() {
    // The mark stays set until completeDownload clears it, so no second descriptor request goes
    // out before a set is installed.
    if (!FBManager::getInstance()->isPIOConnected() || descriptorRequested_) return;
    playeriosession::SessionPlayerIO::getInstance()->initResourceDownload(kDescriptorName);
    descriptorRequested_ = true;
}

// The loaded flag is set on arrival, not here, so calls made before the file has come each send a
// request.
bool DownloadManager::initXMLVideoDownload() {
    if (!FBManager::getInstance()->isPIOConnected() || videoSettingsLoaded_) return false;
    playeriosession::SessionPlayerIO::getInstance()->initResourceDownload(kVideoSettingsName);
    return true;
}

void DownloadManager::removeDescriptor() {
    CommonUtils::removeFile(CommonUtils::getDownloadDir(kDescriptorName));
}

// Handles three kinds of arrival: the descriptor, which starts the comparison, a queued file,
// which must match its entry, and the video settings, which need not be queued. Other names are
// refused.
void DownloadManager::onDownloadFinished(const std::string& name) {
    if (name == kDescriptorName) {
        ResourcesXMLReader::getInstance()->loadXML(CommonUtils::getDownloadDir(name), false);
        compareFiles();
        return;
    }
    auto queued = std::find_if(queue_.begin(), queue_.end(),
                               [&name](const resourceDownload& entry) { return entry.file.name == name; });
    if (queued != queue_.end()) {
        const std::string path = CommonUtils::getDownloadDir(name);
        queued->downloaded = isIntact(queued->file, path);
        if (!queued->downloaded) {
            engine::log("DownloadManager: \"%s\" does not match the descriptor's size and md5; removed",
                        name.c_str());
            CommonUtils::removeFile(path);
            // The entry stays in the queue unmarked, which keeps the set from being installed
            // without it.
            return;
        }
    } else if (name != kVideoSettingsName) {
        // Whatever lies in the download folder is installed with the next set: only checked files may.
        engine::log("DownloadManager: \"%s\" arrived without being asked for; removed",
                    printable(name).c_str());
        // A name that fails the check is only logged and never becomes part of a path to delete.
        if (isSafeName(name)) CommonUtils::removeFile(CommonUtils::getDownloadDir(name));
        return;
    }
    // The settings can be a queued file as well; they have then passed the size and MD5 check
    // above, and also count for the set below.
    if (name == kVideoSettingsName) {
        VideoBoosterXMLReader::getInstance()->loadXML(CommonUtils::getDownloadDir(name), false);
        dispatch(events().checkVideoBooster);
        videoSettingsLoaded_ = true;
    }
    // all_of is true for an empty queue, so without the first test the video settings arriving
    // alone would start an install.
    if (queued != queue_.end() && std::all_of(queue_.begin(), queue_.end(),
                                              [](const resourceDownload& entry) { return entry.downloaded; }))
        completeDownload();
}

bool DownloadManager::isIntact(const resource& file, const std::string& path) {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    const engine::Data data = files->getDataFromFile(path);
    // The size goes first, so a file cut short is turned down without computing a digest. The
    // descriptor's MD5 may be written in capitals, hence toLower.
    return data.getSize() == static_cast<size_t>(file.bytes) &&
           gameUtils::Digests::md5Hex(data.getBytes(), data.getSize()) ==
               gameUtils::StringUtils::toLower(file.md5);
}

// Keeps one entry per name. An entry with the same size and MD5 is left alone together with its
// mark, so a file that already arrived checked is not fetched again.
void DownloadManager::queue(const resource& file) {
    auto queued = std::find_if(queue_.begin(), queue_.end(), [&file](const resourceDownload& entry) {
        return entry.file.name == file.name;
    });
    if (queued == queue_.end()) {
        queue_.push_back({file, false});
    } else if (queued->file.md5 != file.md5 || queued->file.bytes != file.bytes) {
        // A newer descriptor changed a file still on its way: the newer one is what counts.
        *queued = {file, false};
    }
}

void DownloadManager::compareFiles() {
    const auto* reader = ResourcesXMLReader::getInstance();
    const std::vector<resource> local = reader->getLocalResources();
    for (const resource& file : reader->getRemoteResources()) {
        // The descriptor comes on its own; as a queued file it would never count as arrived.
        if (file.name == kDescriptorName) continue;
        if (!isSafeName(file.name)) {
            engine::log("DownloadManager: the descriptor's name \"%s\" is not a plain relative path; refused",
                        printable(file.name).c_str());
            continue;
        }
        auto packaged = std::find_if(local.begin(), local.end(),
                                     [&file](const resource& entry) { return entry.name == file.name; });
        // Up to date means the same name and the same MD5; a name missing from the local list
        // counts as new.
        if (packaged != local.end() && packaged->md5 == file.md5) continue;
        queue(file);
    }
    // Also true for an empty queue: when nothing differs, no event goes out and nothing is
    // fetched.
    if (std::all_of(queue_.begin(), queue_.end(),
                    [](const resourceDownload& entry) { return entry.downloaded; }))
        return;
    // Set before the dispatch, so listeners already see isDownloading() as true.
    downloading_ = true;
    dispatch(events().openIsDownloading);
    downloadFiles();
}

void DownloadManager::downloadFiles() {
    int64_t total = 0;
    for (const resourceDownload& entry : queue_) {
        if (!entry.downloaded) total += entry.file.bytes;
    }
    auto* session = playeriosession::SessionPlayerIO::getInstance();
    const int64_t free = CommonUtils::checkAvailableSpace();
    // The minimum is counted in units of 2^20 bytes: 50 keeps 52428800 bytes free. Both factors
    // are 64 bits wide, since 2048 units would already overflow a 32-bit int.
    const int64_t reserve = int64_t{session->getMinSpace()} * (int64_t{1} << 20);
    if (total > free - reserve) {
        engine::log("Not enough space");
        // The queue is kept, so another call of downloadFiles works from the same entries.
        notEnoughSpace_ = true;
        downloading_ = false;
        dispatch(events().openStorage);
        return;
    }
    // Needs the queue unchanged while it runs: an arrival has to be reported after this loop,
    // because completeDownload clears the queue.
    for (const resourceDownload& entry : queue_) {
        if (!entry.downloaded) session->initResourceDownload(entry.file.name);
    }
}

void DownloadManager::completeDownload() {
    CommonUtils::moveDownloadedDir();
    // File lookups are cached by name; without the purge, a name resolved before the move could
    // still lead to the old copy. It must therefore follow the move and precede the descriptor's
    // reload.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    queue_.clear();
    // The installed descriptor is what a later one is compared with.
    ResourcesXMLReader::getInstance()->loadXML(kDescriptorName, true);
    // The flags are settled before the event, so a listener sees the finished state, and the next
    // checkUpdates may ask for a descriptor again.
    newContentReady_ = true;
    downloading_ = false;
    descriptorRequested_ = false;
    dispatch(events().openDownload);
}

}  // namespace managers
