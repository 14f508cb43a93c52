#include "game/services/facebook/PhotoLoader.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "game/bridge/values/FileUtils.h"

namespace vavir::facebook {
namespace {

// A cached picture is used this many times in a row before it is fetched again.
constexpr int kReuseLimit = 4;
// The graph answer ends with this many characters after the picture's address.
constexpr size_t kAnswerTail = 15;

}  // namespace

PhotoLoader* PhotoLoader::getInstance() {
    static PhotoLoader* instance = new PhotoLoader();
    return instance;
}

PhotoLoader::PhotoLoader() {
    utils::FileUtils::createDirectory(kFolder);
}

std::string PhotoLoader::photoPath(const std::string& userId) {
    return utils::FileUtils::getDocumentPath(std::string(kFolder) + "/" + userId + ".png");
}

bool PhotoLoader::isSafeId(const std::string& userId) {
    return !userId.empty() && std::all_of(userId.begin(), userId.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
               c == '-';
    });
}

bool PhotoLoader::isPhotoExist(const std::string& userId) const {
    return isSafeId(userId) && utils::FileUtils::isFileExist(photoPath(userId));
}

engine::Texture2D* PhotoLoader::loadTexture(const std::string& userId) const {
    auto* textures = engine::Director::getInstance()->getTextureCache();
    return textures->addImage(isPhotoExist(userId) ? photoPath(userId) : kDefaultPicture);
}

bool PhotoLoader::useCachedFile(const std::string& userId) {
    if (isPhotoExist(userId)) {
        auto* store = engine::UserDefault::getInstance();
        const int uses = store->getIntegerForKey(userId.c_str(), 0);
        if (uses <= kReuseLimit) {
            store->setIntegerForKey(userId.c_str(), uses + 1);
            return true;
        }
        store->setIntegerForKey(userId.c_str(), 0);
    }
    return false;
}

bool PhotoLoader::download(const std::string& userId, int size) {
    if (isDownloading(userId) || !isSafeId(userId)) return false;
    if (useCachedFile(userId)) return true;
    if (graphBase_.empty()) {
        engine::log("PhotoLoader: no graph service is configured; no picture for %s", userId.c_str());
        return false;
    }
    const std::string side = std::to_string(size);
    fetch(userId, graphBase_ + userId + "/picture?width=" + side + "&height=" + side + "&redirect=false",
          false);
    return false;
}

bool PhotoLoader::downloadURL(const std::string& userId, const std::string& url) {
    if (isDownloading(userId) || !isSafeId(userId)) return false;
    if (useCachedFile(userId)) return true;
    fetch(userId, url, true);
    return false;
}

void PhotoLoader::fetch(const std::string& userId, const std::string& url, bool isPicture) {
    running_.insert(userId);
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setTag(userId);
    request->setResponseCallback(
        [this, userId, isPicture](engine::HttpClient*, engine::HttpResponse* response) {
            if (isPicture) {
                finishPicture(userId, response);
                return;
            }
            // The answer holds the picture's address, with escaped slashes, followed by a fixed tail.
            const std::string body = response->getResponseDataString();
            const size_t start = body.find("https");
            if (start == std::string::npos || body.size() - start <= kAnswerTail) {
                engine::log("PhotoLoader: no picture address for %s", userId.c_str());
                running_.erase(userId);
                return;
            }
            std::string address = body.substr(start, body.size() - start - kAnswerTail);
            std::erase(address, '\\');
            fetch(userId, address, true);
        });
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void PhotoLoader::finishPicture(const std::string& userId, engine::HttpResponse* response) {
    running_.erase(userId);
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(userId.c_str(), store->getIntegerForKey(userId.c_str(), 0) + 1);
    if (response->getResponseCode() != 200) return;
    utils::FileUtils::createDirectory(kFolder);
    const auto& bytes = response->getResponseData();
    if (!utils::FileUtils::createFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                      photoPath(userId))) {
        engine::log("PhotoLoader: cannot write the picture of %s", userId.c_str());
        return;
    }
    PhotoLoaderEvent event(userId);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace vavir::facebook
