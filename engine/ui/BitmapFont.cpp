/*
 * Loads font metrics from JSON descriptors and measures text with them. forFile answers from a
 * process-wide map and calls load on a miss; load starts from a font holding the fallback metrics
 * and overwrites just the values that read well, so a partly bad descriptor still gives a usable
 * font. measure then adds up the advances line by line.
 */
#include "engine/ui/BitmapFont.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

std::map<std::string, BitmapFont>& fonts() {
    static std::map<std::string, BitmapFont> cache;
    return cache;
}

// A number >= 0 (> 0 when `positive`), else nothing.
bool readLength(const rapidjson::Value& value, bool positive, float& out) {
    // `out` is written only on success, so a refused value leaves the font's earlier metric in
    // place.
    if (!value.IsNumber()) return false;
    double number = value.GetDouble();
    if (number < 0.0 || (positive && number == 0.0)) return false;
    out = static_cast<float>(number);
    return true;
}

}  // namespace

const BitmapFont& BitmapFont::forFile(const std::string& fntFile) {
    auto& cache = fonts();
    auto it = cache.find(fntFile);
    // Fallback results are stored too, so a missing descriptor is logged once and not looked for
    // again until purgeCache. Map entries do not move, so references returned earlier survive
    // later inserts.
    if (it == cache.end()) it = cache.emplace(fntFile, load(fntFile)).first;
    return it->second;
}

void BitmapFont::purgeCache() {
    // Destroys the fonts, so references obtained from forFile must not be used afterwards.
    fonts().clear();
}

BitmapFont BitmapFont::load(const std::string& fntFile) {
    BitmapFont font;
    if (fntFile.empty()) return font;
    const std::string descriptor = fntFile + ".json";
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(descriptor)) {
        log("BitmapFont: no descriptor '%s'; every character advances %g", descriptor.c_str(),
            static_cast<double>(kFallbackAdvance));
        return font;
    }
    std::string text = files->getStringFromFile(descriptor);
    rapidjson::Document doc;
    // Iterative, so that a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        log("BitmapFont: '%s' is not a JSON object (%s at %zu); every character advances %g",
            descriptor.c_str(),
            doc.HasParseError() ? rapidjson::GetParseError_En(doc.GetParseError()) : "not an object",
            doc.GetErrorOffset(), static_cast<double>(kFallbackAdvance));
        return font;
    }
    // Any JSON object counts as a real descriptor: {} makes isFallback() false although the
    // metrics keep their fallback values.
    font.fallback_ = false;
    if (doc.HasMember("lineHeight") && !readLength(doc["lineHeight"], true, font.lineHeight_)) {
        log("BitmapFont: '%s': lineHeight must be a number above 0", descriptor.c_str());
    }
    if (doc.HasMember("defaultAdvance") && !readLength(doc["defaultAdvance"], false, font.defaultAdvance_)) {
        log("BitmapFont: '%s': defaultAdvance must be a number of at least 0", descriptor.c_str());
    }
    if (!doc.HasMember("advances")) return font;
    if (!doc["advances"].IsObject()) {
        log("BitmapFont: '%s': advances must be an object of characters", descriptor.c_str());
        return font;
    }
    // Walked by index: the reader's member iterators compare ambiguously under C++20.
    const auto advances = doc["advances"].GetObject();
    for (rapidjson::SizeType i = 0; i < advances.MemberCount(); ++i) {
        const auto& entry = advances.MemberBegin()[i];
        std::string key(entry.name.GetString(), entry.name.GetStringLength());
        std::u32string character = decodeUtf8(key);
        float advance = 0.0f;
        // The count is of characters, not bytes: "é" takes two bytes in UTF-8 but passes as one
        // character, while "ab" or an empty name is skipped.
        if (character.size() != 1 || !readLength(entry.value, false, advance)) {
            log("BitmapFont: '%s': advance of '%s' skipped (one character, a number of at least 0)",
                descriptor.c_str(), key.c_str());
            continue;
        }
        font.advances_[character[0]] = advance;
    }
    return font;
}

float BitmapFont::getAdvance(char32_t character) const {
    auto it = advances_.find(character);
    return it == advances_.end() ? defaultAdvance_ : it->second;
}

Size BitmapFont::measure(const std::string& text) const {
    // Starts at 1, so empty text is 0 wide and one line high, and a trailing newline adds a line.
    // With every advance 10 and a line height of 20, "ab\ncde" measures 30 x 40.
    int lines = 1;
    float longest = 0.0f;
    float current = 0.0f;
    // Read in place: labels are measured at every change of their text.
    for (size_t at = 0; at < text.size();) {
        const char32_t character = nextUtf8(text, at);
        if (character == U'\n') {
            ++lines;
            current = 0.0f;
        } else {
            current += getAdvance(character);
            // Updated at every character, so the last line needs no extra step after the loop.
            longest = std::max(longest, current);
        }
    }
    return Size(longest, static_cast<float>(lines) * lineHeight_);
}

}  // namespace engine::ui
