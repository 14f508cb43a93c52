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

// Dispatched when a user's picture has been downloaded and cached.
class PhotoLoaderEvent : public engine::EventCustom {
public:
    static constexpr const char* kName = "PhotoLoaderLoadedNotification";

    explicit PhotoLoaderEvent(std::string userId) : EventCustom(kName), userId_(std::move(userId)) {}
    const std::string& getUserId() const { return userId_; }

private:
    std::string userId_;
};

// Profile pictures by user id, cached as "facebook-images/<id>.png" in the writable folder. A cached
// file serves five requests, then it is downloaded again (the count per user lives in the settings
// store under the user id).
class PhotoLoader : public engine::Ref {
public:
    static constexpr const char* kFolder = "facebook-images";
    static constexpr const char* kDefaultPicture = "fb-default.png";

    static PhotoLoader* getInstance();

    // True when the cached file is used; false when a download started or is already running.
    bool download(const std::string& userId, int size);
    // The same, fetching the picture at `url`.
    bool downloadURL(const std::string& userId, const std::string& url);
    // The cached picture's texture, else the default picture's.
    engine::Texture2D* loadTexture(const std::string& userId) const;
    bool isPhotoExist(const std::string& userId) const;
    bool isDownloading(const std::string& userId) const { return running_.count(userId) != 0; }

    // The graph service's versioned base address, e.g. "https://graph.example/v2.3/" (a setting of the
    // build); without one no picture is downloaded.
    void setGraphBase(const std::string& base) { graphBase_ = base; }

private:
    PhotoLoader();

    static std::string photoPath(const std::string& userId);
    // Social ids are digits; anything that could leave the cache folder is refused.
    static bool isSafeId(const std::string& userId);
    // Steps shared by both downloads: true when the cached file is to be used.
    bool useCachedFile(const std::string& userId);
    void fetch(const std::string& userId, const std::string& url, bool isPicture);
    void finishPicture(const std::string& userId, engine::HttpResponse* response);

    std::string graphBase_;
    std::set<std::string> running_;
};

}  // namespace vavir::facebook
