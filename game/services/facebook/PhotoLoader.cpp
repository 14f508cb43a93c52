/*
 * Fetches profile pictures into a folder of PNG-named files and decides per request whether the
 * stored file still serves. download() takes two steps, first asking the graph service for the
 * picture's address and then fetching that address, while downloadURL() enters at the second step.
 * Both mark the user's file key in running_ until the picture or a failure arrives, which stops
 * parallel downloads for one user. A stored picture is announced by a PhotoLoaderEvent, after
 * which loadTexture() finds the file.
 */
#include "game/services/facebook/PhotoLoader.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "game/bridge/values/FileUtils.h"
#include "game/bridge/values/JsonUtils.h"
#include "game/bridge/values/ValueGetter.h"
#include "game/utils/Digests.h"

#ifndef MOXIBAN_GRAPH_BASE
// With this empty default, download() can serve cached files but fetches nothing until
// setGraphBase() is given an address; downloadURL() does not depend on it.
#define MOXIBAN_GRAPH_BASE ""
#endif

namespace vavir::facebook {
namespace {

// A cached picture is used this many times in a row before it is fetched again.
constexpr int kReuseLimit = 4;

PhotoLoader*& instance() {
    static PhotoLoader* loader = nullptr;
    return loader;
}

// Dots and slashes fail the test, so an id such as "../x" is hashed instead of becoming part of a
// path.
bool isPlainId(const std::string& id) {
    return !id.empty() && id.size() <= PhotoLoader::kMaxPlainIdLength &&
           std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

PhotoLoader* PhotoLoader::getInstance() {
    if (!instance()) instance() = new PhotoLoader();
    return instance();
}

// Gives up the reference made by new. The next getInstance() starts with the build's graph address
// and plain http disallowed, whatever had been set before.
void PhotoLoader::destroyInstance() {
    if (instance()) instance()->release();
    instance() = nullptr;
}

PhotoLoader::PhotoLoader() : graphBase_(MOXIBAN_GRAPH_BASE) {
    utils::FileUtils::createDirectory(kFolder);
}

// Either way the key has at most 64 characters, the length of a SHA-256 in hex. Files, counters
// and running marks share it, so they agree on which user is meant.
std::string PhotoLoader::fileKeyOf(const std::string& userId) {
    if (userId.empty()) return "";
    return isPlainId(userId) ? userId : gameUtils::Digests::sha256Hex(userId.data(), userId.size());
}

std::string PhotoLoader::photoPath(const std::string& userId) {
    return utils::FileUtils::getDocumentPath(std::string(kFolder) + "/" + fileKeyOf(userId) + ".png");
}

std::string PhotoLoader::counterKey(const std::string& userId) {
    return kCounterPrefix + fileKeyOf(userId);
}

bool PhotoLoader::isFetchedScheme(const std::string& url, bool allowHttp) {
    return startsWithNoCase(url, "https://") || (allowHttp && startsWithNoCase(url, "http://"));
}

std::string PhotoLoader::pictureAddress(const std::string& body, bool allowHttp) {
    bool ok = false;
    const engine::Value answer = utils::JsonUtils::parse(body, ok);
    const engine::Value& url = utils::ValueGetter::get(answer, "data/url");
    // A failed parse, a missing address and one that is not a string all end as "", which
    // finishAddress takes as the end of the download.
    if (!ok || url.getType() != engine::Value::Type::STRING) return "";
    const std::string& address = url.asString();
    return isFetchedScheme(address, allowHttp) ? address : "";
}

// Compares the leading signature bytes alone, so it does not prove that the rest decodes. A body
// shorter than a signature compares unequal and is refused.
bool PhotoLoader::looksLikeImage(const std::string& bytes) {
    static const std::string png("\x89PNG\r\n\x1a\n", 8);
    static const std::string jpeg("\xFF\xD8\xFF", 3);
    return bytes.compare(0, png.size(), png) == 0 || bytes.compare(0, jpeg.size(), jpeg) == 0;
}

bool PhotoLoader::isDownloading(const std::string& userId) const {
    return running_.count(fileKeyOf(userId)) != 0;
}

bool PhotoLoader::isPhotoExist(const std::string& userId) const {
    // The empty id is refused first, since it would otherwise yield the path of a file named just
    // ".png".
    return !userId.empty() && utils::FileUtils::isFileExist(photoPath(userId));
}

// Starts no download; a caller that wants a newer picture has to ask for one and wait for the
// event.
engine::Texture2D* PhotoLoader::loadTexture(const std::string& userId) const {
    auto* textures = engine::Director::getInstance()->getTextureCache();
    return textures->addImage(isPhotoExist(userId) ? photoPath(userId) : kDefaultPicture);
}

// Counts a use each time it returns true, so call it once per request. A download that follows a
// reset leaves the count at 1; the next four calls then return true and raise it to 5, and the one
// after sets it to 0 and returns false, which lets a new download start.
bool PhotoLoader::useCachedFile(const std::string& userId) {
    if (!isPhotoExist(userId)) return false;
    auto* store = engine::UserDefault::getInstance();
    const std::string key = counterKey(userId);
    const int uses = store->getIntegerForKey(key.c_str(), 0);
    if (uses <= kReuseLimit) {
        store->setIntegerForKey(key.c_str(), uses + 1);
        return true;
    }
    store->setIntegerForKey(key.c_str(), 0);
    return false;
}

bool PhotoLoader::download(const std::string& userId, int size) {
    // Tested before the cached file, so a request made while a download runs does not use up one
    // of the file's counted uses.
    if (userId.empty() || isDownloading(userId)) return false;
    if (useCachedFile(userId)) return true;
    if (graphBase_.empty()) {
        engine::log("PhotoLoader: no graph service is configured; no picture for %s", userId.c_str());
        return false;
    }
    const std::string side = std::to_string(size);
    // The width and height are the same, for a square picture. The answer to this address is JSON
    // naming the picture, hence the false for isPicture.
    fetch(userId,
          graphBase_ + engine::HttpClient::urlEncode(fileKeyOf(userId)) + "/picture?width=" + side +
              "&height=" + side + "&redirect=false",
          false);
    return false;
}

bool PhotoLoader::downloadURL(const std::string& userId, const std::string& url) {
    if (userId.empty() || isDownloading(userId)) return false;
    if (useCachedFile(userId)) return true;
    if (!isFetchedScheme(url, allowHttp_)) {
        engine::log("PhotoLoader: the picture address of %s is not fetched", userId.c_str());
        return false;
    }
    fetch(userId, url, true);
    return false;
}

void PhotoLoader::fetch(const std::string& userId, const std::string& url, bool isPicture) {
    // The second step of a download inserts the same key again, which changes nothing in a set;
    // the user stays marked across both steps.
    running_.insert(fileKeyOf(userId));
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setTag(userId);
    // The answers look the loader up again: they may outlive this instance.
    request->setResponseCallback([userId, isPicture](engine::HttpClient*, engine::HttpResponse* response) {
        if (isPicture) {
            getInstance()->finishPicture(userId, response);
        } else {
            getInstance()->finishAddress(userId, response);
        }
    });
    engine::HttpClient::getInstance()->send(request);
    // Gives up the reference made by new, and must come after send() so that the request is alive
    // when handed over.
    request->release();
}

// The status code is not looked at: an error answer without a usable "data/url" ends here through
// the empty address.
void PhotoLoader::finishAddress(const std::string& userId, engine::HttpResponse* response) {
    const std::string address = pictureAddress(response->getResponseDataString(), allowHttp_);
    if (address.empty()) {
        engine::log("PhotoLoader: no picture address for %s", userId.c_str());
        running_.erase(fileKeyOf(userId));
        return;
    }
    fetch(userId, address, true);
}

void PhotoLoader::finishPicture(const std::string& userId, engine::HttpResponse* response) {
    // Done before the checks below, so each way out of this method leaves the user free for
    // another download.
    running_.erase(fileKeyOf(userId));
    auto* store = engine::UserDefault::getInstance();
    const std::string key = counterKey(userId);
    // The count may come from a tampered store: it stops at the end of its range.
    const int uses = store->getIntegerForKey(key.c_str(), 0);
    // Counted before the status check, so a failed download raises the count as well.
    store->setIntegerForKey(key.c_str(), uses < std::numeric_limits<int>::max() ? uses + 1 : uses);
    if (response->getResponseCode() != 200) return;
    const std::string bytes = response->getResponseDataString();
    if (!looksLikeImage(bytes)) {
        engine::log("PhotoLoader: the picture of %s is not an image", userId.c_str());
        return;
    }
    // Repeated here because the folder made by the constructor may have been removed since.
    utils::FileUtils::createDirectory(kFolder);
    if (!utils::FileUtils::createFile(bytes, photoPath(userId))) {
        engine::log("PhotoLoader: cannot write the picture of %s", userId.c_str());
        return;
    }
    // The event lives on the stack, so a listener must copy the id rather than keep the event. By
    // now the file is written and the running mark is gone.
    PhotoLoaderEvent event(userId);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace vavir::facebook
