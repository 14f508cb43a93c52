#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A progress bar filled to a percent (0 to 100) from its left or right end. The bar's image is
// recorded by name.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, float percentage = 0.0f);
    static LoadingBar* create(const std::string& textureName, TextureResType type, float percentage = 0.0f);

    void loadTexture(const std::string& textureName, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return textureName_; }
    TextureResType getTextureResType() const { return textureType_; }

    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    // The end the bar fills from.
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    std::string textureName_;
    TextureResType textureType_ = TextureResType::LOCAL;
    float percent_ = 100.0f;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine::ui
