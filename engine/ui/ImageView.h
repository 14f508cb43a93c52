#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A picture widget. The image is recorded by name (nothing is decoded); its size is the one set.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageName, TextureResType type = TextureResType::LOCAL);

    void loadTexture(const std::string& imageName, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return imageName_; }
    TextureResType getTextureResType() const { return imageType_; }

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    std::string imageName_;
    TextureResType imageType_ = TextureResType::LOCAL;
};

}  // namespace engine::ui
