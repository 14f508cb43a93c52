/*
 * Hands out textures already autoreleased, so whoever keeps one must retain it.
 */
#include "engine/scene/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(const Size& pixelSize, const std::string& path) {
    auto* texture = new Texture2D(pixelSize, path);
    texture->autorelease();
    return texture;
}

}  // namespace engine
