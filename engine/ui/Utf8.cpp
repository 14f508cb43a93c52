/*
 * Decodes UTF-8 one code point at a time. Every call moves the index on by at least one byte, so
 * the loop in decodeUtf8 ends on malformed text too.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui {

char32_t nextUtf8(const std::string& text, std::size_t& at) {
    constexpr char32_t kReplacement = 0xFFFD;
    const size_t i = at;
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // Checked before the loop, which then cannot read past the end.
    bool valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
        auto next = static_cast<unsigned char>(text[i + k]);
        valid = (next & 0xC0) == 0x80;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
        // Skips just the lead byte, so the bytes after it are tried afresh.
        at = i + 1;
        return kReplacement;
    }
    at = i + length;
    return code;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size())
        out.push_back(nextUtf8(text, i));
    return out;
}

}  // namespace engine::ui
