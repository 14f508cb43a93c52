#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A text in a bitmap font. Its content size comes from the font's descriptor (`BitmapFont`), so
// fitting a text to a width is deterministic; switching the font file re-measures it.
class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);

    bool init() override;

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Characters (code points).
    size_t getStringLength() const;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void relayout();

    std::string text_;
    std::string fntFile_;
};

}  // namespace engine::ui
