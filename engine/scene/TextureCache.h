#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/RefMap.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// The director's textures by path. No image is decoded: an image texture is a placeholder of a
// fixed size, made on first use and kept until removed.
class TextureCache : public Ref {
public:
    static constexpr float kPlaceholderSide = 100.0f;

    TextureCache() = default;

    // The texture for the path, made now when missing. An empty path is logged and answers null.
    Texture2D* addImage(const std::string& path);
    // The texture for the path on the main loop after at least one whole frame (see LaterFrame.h),
    // handed to `callback` (null for an empty path). Every call reports, also for a texture that
    // is already cached.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Null when the path was never added.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    RefMap<Texture2D> textures_;
};

}  // namespace engine
