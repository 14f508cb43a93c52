#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"

namespace engine::ui {

// The metrics of a bitmap font, from the font's descriptor: the font file's name with ".json"
// added ("fonts/big.fnt" -> "fonts/big.fnt.json"), holding a line height, a default advance and
// per-character advances. No glyph is drawn, so the descriptor is all a font needs; the font file
// itself need not exist.
//
// A font without a readable descriptor gets the engine's bitmap-label metrics (every character
// advances kFallbackAdvance, lines are kFallbackLineHeight high) and one log line. Descriptors
// are read once and kept.
class BitmapFont {
public:
    static constexpr float kFallbackAdvance = Label::kAdvancePerFontSize * Label::kBitmapFontSize;
    static constexpr float kFallbackLineHeight = Label::kBitmapFontSize;

    // The metrics of a font file (the fallback ones, silently, for an empty name).
    static const BitmapFont& forFile(const std::string& fntFile);
    // Forgets every descriptor read (tests, content that changed on disk).
    static void purgeCache();

    float getLineHeight() const { return lineHeight_; }
    float getDefaultAdvance() const { return defaultAdvance_; }
    float getAdvance(char32_t character) const;
    // Whether the metrics are the fallback ones.
    bool isFallback() const { return fallback_; }

    // Width of the longest "\n"-separated line by the lines' height.
    Size measure(const std::string& text) const;

private:
    static BitmapFont load(const std::string& fntFile);

    float lineHeight_ = kFallbackLineHeight;
    float defaultAdvance_ = kFallbackAdvance;
    std::map<char32_t, float> advances_;
    bool fallback_ = true;
};

}  // namespace engine::ui
