#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/RefMap.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// The director's textures by path. No image is decoded: a texture takes its size from the image's
// descriptor ("<image>.json", see assets/README.md), else it is a placeholder of a fixed size; it
// is made on first use and kept until removed.
class TextureCache : public Ref {
public:
    static constexpr float kPlaceholderSide = 100.0f;

    TextureCache() = default;

    // The texture for the path, made now when missing. An empty path is logged and answers null;
    // an image with neither a file nor a descriptor is logged and answers a placeholder.
    Texture2D* addImage(const std::string& path);
    // The texture for the path on the main loop after at least one whole frame (see LaterFrame.h),
    // handed to `callback`. Every call reports, also for a texture that is already cached; a failed
    // load (an empty path, an image with neither a file nor a descriptor) is logged and reports null.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Null when the path was never added.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    // Made and cached; null (logged) when the image cannot be found and `placeholderWhenMissing` is
    // false.
    Texture2D* load(const std::string& path, bool placeholderWhenMissing);

    RefMap<Texture2D> textures_;
};

}  // namespace engine
