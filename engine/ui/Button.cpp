/*
 * Builds buttons and records their images and title; nothing here loads an image file. A clone is
 * made in two parts: createCloneInstance gives a blank button and copySpecialProperties fills in
 * the fields this class adds.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

Button* Button::create() {
    return createAndInit<Button>();
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureResType type) {
    Button* button = create();
    if (button) button->loadTextures(normalImage, pressedImage, disabledImage, type);
    return button;
}

bool Button::init() {
    // The base comes first, and its failure ends init before touch is turned on.
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    // One type serves all three images; call the single loaders to mix types.
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normalImage_ = name;
    normalType_ = type;
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressedImage_ = name;
    pressedType_ = type;
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabledImage_ = name;
    disabledType_ = type;
}

Widget* Button::createCloneInstance() {
    return Button::create();
}

void Button::copySpecialProperties(Widget* model) {
    // The cast is unchecked, so the model must be a Button. A field added to the class has to be
    // copied here too, or clones keep its default.
    auto* button = static_cast<Button*>(model);
    loadTextureNormal(button->normalImage_, button->normalType_);
    loadTexturePressed(button->pressedImage_, button->pressedType_);
    loadTextureDisabled(button->disabledImage_, button->disabledType_);
    titleText_ = button->titleText_;
    titleFontName_ = button->titleFontName_;
    titleFontSize_ = button->titleFontSize_;
    titleColor_ = button->titleColor_;
    pressedActionEnabled_ = button->pressedActionEnabled_;
}

}  // namespace engine::ui
