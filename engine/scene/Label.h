#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// A text. Headless metrics are fixed so that fitting texts to widths is deterministic: every
// character (UTF-8 code point) advances kAdvancePerFontSize times the font size, every line
// ("\n" separated) is one font size high, and the content size is the longest line's width by
// the lines' height. A bitmap-font label uses the font size kBitmapFontSize. Anchored at its
// middle.
class Label : public Node {
public:
    static constexpr float kAdvancePerFontSize = 0.5f;
    static constexpr float kBitmapFontSize = 32.0f;
    static constexpr float kDefaultFontSize = 12.0f;

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
    static Label* createWithBMFont(const std::string& bmfontFile, const std::string& text);

    // The content size of a text at a font size, by the rule above.
    static Size measure(const std::string& text, float fontSize);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Code points.
    size_t getStringLength() const;

    void setSystemFontName(const std::string& font) { fontName_ = font; }
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return fontSize_; }
    void setTTFFontFile(const std::string& fontFile) { fontFile_ = fontFile; }
    const std::string& getTTFFontFile() const { return fontFile_; }
    void setBMFontFilePath(const std::string& bmfontFile);
    const std::string& getBMFontFilePath() const { return bmfontFile_; }

    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

private:
    void relayout();

    std::string text_;
    std::string fontName_;
    std::string fontFile_;
    std::string bmfontFile_;
    float fontSize_ = kDefaultFontSize;
    Color4B textColor_;
};

}  // namespace engine
