/*
 * Hands out one texture per path, taking its size from a JSON descriptor instead of the image.
 * Both the direct and the deferred route end in load, which answers from the map first and
 * otherwise works out a size, creates the texture and stores it. They differ in how an image that
 * cannot be found ends: the direct route stores a placeholder, the deferred one reports null and
 * stores nothing.
 */
#include "engine/scene/TextureCache.h"

#include <rapidjson/document.h>

#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LaterFrame.h"

namespace engine {

namespace {

const Size kPlaceholder(TextureCache::kPlaceholderSide, TextureCache::kPlaceholderSide);

// The pixel size of an image: its descriptor's, else the placeholder's when the image file exists;
// nothing when neither exists.
std::optional<Size> imageSize(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    const std::string descriptor = path + ".json";
    // The descriptor is looked for first, so an image that has one needs no file of its own.
    if (!files->isFileExist(descriptor)) {
        if (files->isFileExist(path)) return kPlaceholder;
        log("TextureCache: image not found: '%s'", path.c_str());
        return std::nullopt;
    }
    const std::string text = files->getStringFromFile(descriptor);
    rapidjson::Document doc;
    // Iterative, so that a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    auto side = [&doc](const char* key) -> std::optional<float> {
        if (!doc.IsObject()) return std::nullopt;
        if (!doc.HasMember(key) || !doc[key].IsNumber()) return std::nullopt;
        const double value = doc[key].GetDouble();
        // Written as a negated range so that NaN would be refused too, and checked on the double
        // before it is narrowed to float.
        if (!(value > 0.0 && value <= 1.0e6)) return std::nullopt;
        return static_cast<float>(value);
    };
    const std::optional<float> width = doc.HasParseError() ? std::nullopt : side("width");
    const std::optional<float> height = doc.HasParseError() ? std::nullopt : side("height");
    // Both sides must be valid: {"width": 64} alone gives 100 x 100, not 64 x 100.
    if (!width || !height) {
        log("TextureCache: '%s' needs {\"width\": w, \"height\": h} above 0; %g x %g used",
            descriptor.c_str(), static_cast<double>(kPlaceholder.width),
            static_cast<double>(kPlaceholder.height));
        return kPlaceholder;
    }
    return Size(*width, *height);
}

}  // namespace

Texture2D* TextureCache::load(const std::string& path, bool placeholderWhenMissing) {
    if (path.empty()) {
        log("TextureCache: empty path");
        return nullptr;
    }
    if (Texture2D* texture = textures_.find(path)) return texture;
    std::optional<Size> size = imageSize(path);
    if (!size) {
        if (!placeholderWhenMissing) return nullptr;
        size = kPlaceholder;
    }
    Texture2D* texture = Texture2D::create(*size, path);
    // Placeholders are stored as well, so a descriptor that appears later has no effect until the
    // path is removed.
    textures_.insert(path, texture);
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    return load(path, true);
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
    // The RefPtr keeps the cache alive until the task runs, and the path is captured by copy
    // because the caller's string may be gone by then.
    runOnLaterFrame([cache = RefPtr<TextureCache>(this), path, callback = std::move(callback)] {
        Texture2D* texture = cache->load(path, false);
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
