/*
 * Keeps a bitmap-font widget's content size in step with its text and font file. Either setter
 * stores its value and calls relayout, which looks the font up by file name and measures the
 * current text with it.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/ui/BitmapFont.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

TextBMFont* TextBMFont::create() {
    return createAndInit<TextBMFont>();
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* widget = create();
    if (widget) {
        widget->setFntFile(fntFile);
        widget->setString(text);
    }
    return widget;
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    relayout();
    return true;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    relayout();
}

void TextBMFont::setString(const std::string& text) {
    text_ = text;
    relayout();
}

// Decodes the whole text on every call, and a malformed byte counts as one character.
size_t TextBMFont::getStringLength() const {
    return decodeUtf8(text_).size();
}

void TextBMFont::relayout() {
    setContentSize(BitmapFont::forFile(fntFile_).measure(text_));
}

Widget* TextBMFont::createCloneInstance() {
    return TextBMFont::create();
}

void TextBMFont::copySpecialProperties(Widget* model) {
    auto* text = static_cast<TextBMFont*>(model);
    // Assigned directly, not through setFntFile, so that setString below measures once with both
    // values in place.
    fntFile_ = text->fntFile_;
    setString(text->text_);
}

}  // namespace engine::ui
