#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/scene/LaterFrame.h"

namespace engine {

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("TextureCache::addImage: empty path");
        return nullptr;
    }
    if (Texture2D* texture = textures_.find(path)) return texture;
    Texture2D* texture = Texture2D::create(Size(kPlaceholderSide, kPlaceholderSide), path);
    textures_.insert(path, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
    runOnLaterFrame([cache = RefPtr<TextureCache>(this), path, callback = std::move(callback)] {
        Texture2D* texture = cache->addImage(path);
        if (callback) callback(texture);
    });
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    return textures_.find(key);
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace engine
