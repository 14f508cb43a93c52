/*
 * Stores a text with its font settings and derives the node's content size from them by plain
 * arithmetic, without opening a font. The changes that affect the size, text and font size, end in
 * relayout, which feeds both to measure. Font names and the TTF file play no part in the size,
 * whereas choosing a bitmap font also resets the font size.
 */
#include "engine/scene/Label.h"

#include <algorithm>

namespace engine {
namespace {

// UTF-8 continuation bytes have the top bits 10, so skipping them counts each code point once, at
// its lead byte.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

Label* Label::create() {
    return createAndInit<Label>();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize) {
    Label* label = create();
    label->fontName_ = font;
    // Set before setString, which lays the text out with the current font size.
    label->fontSize_ = fontSize;
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    Label* label = create();
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->setString(text);
    return label;
}

Label* Label::createWithBMFont(const std::string& bmfontFile, const std::string& text) {
    Label* label = create();
    label->bmfontFile_ = bmfontFile;
    label->fontSize_ = kBitmapFontSize;
    label->setString(text);
    return label;
}

// "ab\ncde" at size 20 has two lines and a longest line of 3, so it measures 3 * 0.5 * 20 = 30 by
// 2 * 20 = 40. An empty text is still one line high, with zero width.
Size Label::measure(const std::string& text, float fontSize) {
    size_t lines = 1;
    size_t longest = 0;
    size_t current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if (!isContinuationByte(c)) {
            longest = std::max(longest, ++current);
        }
    }
    return Size(static_cast<float>(longest) * kAdvancePerFontSize * fontSize,
                static_cast<float>(lines) * fontSize);
}

bool Label::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    relayout();
    return Node::init();
}

void Label::setString(const std::string& text) {
    text_ = text;
    relayout();
}

// Line breaks count here, though they add no width in measure: "ab\ncde" has length 6.
size_t Label::getStringLength() const {
    return static_cast<size_t>(
        std::count_if(text_.begin(), text_.end(), [](char c) { return !isContinuationByte(c); }));
}

void Label::setSystemFontSize(float fontSize) {
    fontSize_ = fontSize;
    relayout();
}

void Label::setBMFontFilePath(const std::string& bmfontFile) {
    bmfontFile_ = bmfontFile;
    fontSize_ = kBitmapFontSize;
    relayout();
}

void Label::relayout() {
    setContentSize(measure(text_, fontSize_));
}

}  // namespace engine
