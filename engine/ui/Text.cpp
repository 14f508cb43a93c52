/*
 * Keeps a text widget's content size in step with its string and font size. Setters that affect
 * the size store their value and call relayout, which measures both together; the font name takes
 * no part in it.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Label.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

Text* Text::create() {
    return createAndInit<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (widget) {
        widget->setFontName(fontName);
        widget->setFontSize(fontSize);
        widget->setString(text);
    }
    return widget;
}

bool Text::init() {
    if (!Widget::init()) return false;
    relayout();
    return true;
}

void Text::setString(const std::string& text) {
    text_ = text;
    relayout();
}

size_t Text::getStringLength() const {
    return decodeUtf8(text_).size();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    relayout();
}

// A size set by hand lasts until the next call. One line of 4 characters at size 20 measures 40 by
// 20.
void Text::relayout() {
    setContentSize(Label::measure(text_, fontSize_));
}

Widget* Text::createCloneInstance() {
    return Text::create();
}

void Text::copySpecialProperties(Widget* model) {
    auto* text = static_cast<Text*>(model);
    fontName_ = text->fontName_;
    fontSize_ = text->fontSize_;
    textColor_ = text->textColor_;
    // Goes last, so the one measurement sees the copied font size.
    setString(text->text_);
}

}  // namespace engine::ui
