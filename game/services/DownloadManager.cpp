#include "game/services/DownloadManager.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "game/content/ResourcesXMLReader.h"
#include "game/content/VideoBoosterXMLReader.h"
#include "game/events/GameEventNames.h"
#include "game/services/FBManager.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/utils/CommonUtils.h"

namespace managers {

namespace {

const GameEventNames& events() {
    static const GameEventNames names;
    return names;
}

DownloadManager*& instance() {
    static DownloadManager* current = nullptr;
    return current;
}

}  // namespace

DownloadManager* DownloadManager::getInstance() {
    if (!instance()) instance() = new DownloadManager();
    return instance();
}

void DownloadManager::destroyInstance() {
    if (DownloadManager* current = instance()) current->release();
}

DownloadManager::DownloadManager() {
    const std::string installed = CommonUtils::getFinalDir("");
    if (!installed.empty()) engine::FileUtils::getInstance()->addSearchPath(installed, true);
}

DownloadManager::~DownloadManager() {
    if (instance() == this) instance() = nullptr;
}

void DownloadManager::initListeners() {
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
    const int now = CommonUtils::getTimeStamp();
    auto* settings = engine::UserDefault::getInstance();
    const int last = static_cast<int>(settings->getFloatForKey(kLastTimeKey, 0.0f));
    if (static_cast<long long>(now) < static_cast<long long>(last) + kCheckInterval) return;
    settings->setFloatForKey(kLastTimeKey, static_cast<float>(now));
    initXMLDownload();
}

void DownloadManager::initXMLDownload() {
    if (!FBManager::getInstance()->isPIOConnected() || descriptorRequested_) return;
    playeriosession::SessionPlayerIO::getInstance()->initResourceDownload(kDescriptorName);
    descriptorRequested_ = true;
}

bool DownloadManager::initXMLVideoDownload() {
    if (!FBManager::getInstance()->isPIOConnected() || videoSettingsLoaded_) return false;
    playeriosession::SessionPlayerIO::getInstance()->initResourceDownload(kVideoSettingsName);
    return true;
}

void DownloadManager::onDownloadFinished(const std::string& name) {
    if (name == kDescriptorName) {
        ResourcesXMLReader::getInstance()->loadXML(CommonUtils::getDownloadDir(name), false);
        engine::log(
            "DownloadManager: the new descriptor lists %zu files; installing them comes with the "
            "content updates",
            ResourcesXMLReader::getInstance()->getRemoteResources().size());
    } else if (name == kVideoSettingsName) {
        VideoBoosterXMLReader::getInstance()->loadXML(CommonUtils::getDownloadDir(name), false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            events().checkVideoBooster);
        videoSettingsLoaded_ = true;
    } else {
        engine::log("DownloadManager: '%s' arrived; installing content comes with the content updates",
                    name.c_str());
    }
}

}  // namespace managers
