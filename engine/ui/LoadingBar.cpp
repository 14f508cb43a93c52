/*
 * Records a bar's image and keeps its fill percent, which a clone takes over together with the
 * direction.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    return createAndInit<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage) {
    return create(textureName, TextureResType::LOCAL, percentage);
}

// Without a percentage this starts the bar at 0, whereas the plain create() leaves it at 100.
LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType type, float percentage) {
    LoadingBar* bar = create();
    if (bar) {
        bar->loadTexture(textureName, type);
        bar->setPercent(percentage);
    }
    return bar;
}

void LoadingBar::loadTexture(const std::string& textureName, TextureResType type) {
    textureName_ = textureName;
    textureType_ = type;
}

// Input out of range moves to the nearer end: 130 becomes 100 and -5 becomes 0.
void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

Widget* LoadingBar::createCloneInstance() {
    return LoadingBar::create();
}

// The cast is unchecked, so the model must be a LoadingBar.
void LoadingBar::copySpecialProperties(Widget* model) {
    auto* bar = static_cast<LoadingBar*>(model);
    loadTexture(bar->textureName_, bar->textureType_);
    percent_ = bar->percent_;
    direction_ = bar->direction_;
}

}  // namespace engine::ui
