/*
 * Records an image name and its resource type without loading the image, and copies both when a
 * view is cloned.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return createAndInit<ImageView>();
}

ImageView* ImageView::create(const std::string& imageName, TextureResType type) {
    ImageView* image = create();
    if (image) image->loadTexture(imageName, type);
    return image;
}

void ImageView::loadTexture(const std::string& imageName, TextureResType type) {
    imageName_ = imageName;
    imageType_ = type;
}

Widget* ImageView::createCloneInstance() {
    return ImageView::create();
}

void ImageView::copySpecialProperties(Widget* model) {
    // The cast is unchecked, so the model must be an ImageView.
    auto* image = static_cast<ImageView*>(model);
    loadTexture(image->imageName_, image->imageType_);
}

}  // namespace engine::ui
