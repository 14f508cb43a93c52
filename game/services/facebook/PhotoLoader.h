#pragma once

#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class HttpResponse;
class Texture2D;
}  // namespace engine

namespace vavir::facebook {

// Dispatched when a user's picture has been downloaded and cached; it carries the user id.
class PhotoLoaderEvent : public engine::EventCustom {
public:
    static constexpr const char* kName = "PhotoLoaderLoadedNotification";

    explicit PhotoLoaderEvent(std::string userId) : EventCustom(kName), userId_(std::move(userId)) {}
    const std::string& getUserId() const { return userId_; }

private:
    std::string userId_;
};

// Profile pictures by user id, downloaded from the graph service over the engine's HTTP client and
// cached as "facebook-images/<key>.png" in the writable folder. The key is the id itself when it is
// letters, digits, "_" and "-" (at most 64), else the hex SHA-256 of the id, so an id from an answer
// never steers a path, a URL or a setting. A cached file serves five requests, then it is downloaded
// again (the count lives in the settings store under "photo." + key).
class PhotoLoader : public engine::Ref {
public:
    static constexpr const char* kFolder = "facebook-images";
    static constexpr const char* kDefaultPicture = "fb-default.png";
    static constexpr const char* kCounterPrefix = "photo.";
    static constexpr size_t kMaxPlainIdLength = 64;

    static PhotoLoader* getInstance();
    // Drops the instance and its running downloads' marks (tests).
    static void destroyInstance();

    // True when the cached file is used; false when a download started, is already running or cannot
    // start (no id, no graph service).
    bool download(const std::string& userId, int size);
    // The same, fetching the picture at `url` (an https address, or http where that is allowed).
    bool downloadURL(const std::string& userId, const std::string& url);
    // The cached picture's texture, else the default picture's.
    engine::Texture2D* loadTexture(const std::string& userId) const;
    bool isPhotoExist(const std::string& userId) const;
    bool isDownloading(const std::string& userId) const;

    // The graph service's versioned base address, ending in "/" (a setting of the build); empty: no
    // picture is downloaded from it.
    void setGraphBase(const std::string& base) { graphBase_ = base; }
    const std::string& getGraphBase() const { return graphBase_; }
    // Pictures come over https only; a loopback test server may be allowed plain http.
    void setAllowHttp(bool allow) { allowHttp_ = allow; }
    bool isHttpAllowed() const { return allowHttp_; }

    // The name the user's picture is kept under ("" for no id).
    static std::string fileKeyOf(const std::string& userId);
    static std::string photoPath(const std::string& userId);
    static std::string counterKey(const std::string& userId);
    // The picture's address in the graph service's answer (JSON "data"/"url"), or "" when the answer
    // has none or its scheme is not fetched.
    static std::string pictureAddress(const std::string& body, bool allowHttp);
    static bool isFetchedScheme(const std::string& url, bool allowHttp);
    // Whether downloaded bytes are an image (PNG or JPEG) worth keeping.
    static bool looksLikeImage(const std::string& bytes);

private:
    PhotoLoader();

    // Steps shared by both downloads: true when the cached file is to be used.
    bool useCachedFile(const std::string& userId);
    void fetch(const std::string& userId, const std::string& url, bool isPicture);
    void finishAddress(const std::string& userId, engine::HttpResponse* response);
    void finishPicture(const std::string& userId, engine::HttpResponse* response);

    std::string graphBase_;
    bool allowHttp_ = false;
    // File keys of the downloads running.
    std::set<std::string> running_;
};

}  // namespace vavir::facebook
