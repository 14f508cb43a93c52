/*
 * Declares a widget that stores how a button should look and lets callers read it back. The title
 * setters and image loaders only record values, with no redraw or layout step behind them, so they
 * can be called in any order. An image is a name paired with a resource type, and its loader
 * changes both together. Cloning goes through the two protected overrides, which carry these
 * fields over to a new button.
 */
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A push button: touch enabled from the start, with a title and three images (normal, pressed,
// disabled) recorded by name. Its size is the one set (images are not decoded); the title does
// not change it.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "", TextureResType type = TextureResType::LOCAL);

    bool init() override;

    // Overwrites all three images, so an empty name clears the one recorded before.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // The name as it was given, empty when none was; the reference shows later loads as well.
    const std::string& getNormalFile() const { return normalImage_; }
    const std::string& getPressedFile() const { return pressedImage_; }
    const std::string& getDisabledFile() const { return disabledImage_; }
    TextureResType getNormalResType() const { return normalType_; }
    TextureResType getPressedResType() const { return pressedType_; }
    TextureResType getDisabledResType() const { return disabledType_; }

    void setTitleText(const std::string& text) { titleText_ = text; }
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& fontName) { titleFontName_ = fontName; }
    const std::string& getTitleFontName() const { return titleFontName_; }
    void setTitleFontSize(float size) { titleFontSize_ = size; }
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }
    const Color3B& getTitleColor() const { return titleColor_; }

    // The press zoom of the usual look; recorded only.
    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }

protected:
    // Gives a blank button; the model's look arrives through copySpecialProperties.
    Widget* createCloneInstance() override;
    // `model` must be a Button. Covers the images, their types, the title and the press zoom flag.
    void copySpecialProperties(Widget* model) override;

private:
    std::string normalImage_;
    std::string pressedImage_;
    std::string disabledImage_;
    // Kept per image, so the three can come from different kinds of resource.
    TextureResType normalType_ = TextureResType::LOCAL;
    TextureResType pressedType_ = TextureResType::LOCAL;
    TextureResType disabledType_ = TextureResType::LOCAL;
    std::string titleText_;
    std::string titleFontName_;
    // Holds until setTitleFontSize, which takes any value unchecked.
    float titleFontSize_ = 14.0f;
    Color3B titleColor_;
    bool pressedActionEnabled_ = false;
};

}  // namespace engine::ui
