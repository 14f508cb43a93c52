#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// An image the engine would draw from. No pixels are kept: a texture has a path and a size.
class Texture2D : public Ref {
public:
    static Texture2D* create(const Size& pixelSize, const std::string& path = "");

    int getPixelsWide() const { return static_cast<int>(size_.width); }
    int getPixelsHigh() const { return static_cast<int>(size_.height); }
    const Size& getContentSize() const { return size_; }
    Size getContentSizeInPixels() const { return size_; }
    const std::string& getPath() const { return path_; }

private:
    Texture2D(const Size& pixelSize, const std::string& path) : size_(pixelSize), path_(path) {}

    Size size_;
    std::string path_;
};

}  // namespace engine
