#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A text widget with a system or TTF font. Its content size follows the text with the engine's
// fixed label metrics (`Label::measure`): every character advances half the font size and every
// line is one font size high.
class Text : public Widget {
public:
    static constexpr float kDefaultFontSize = 10.0f;

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Characters (code points).
    size_t getStringLength() const;

    void setFontName(const std::string& fontName) { fontName_ = fontName; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void relayout();

    std::string text_;
    std::string fontName_;
    float fontSize_ = kDefaultFontSize;
    Color4B textColor_;
};

}  // namespace engine::ui
