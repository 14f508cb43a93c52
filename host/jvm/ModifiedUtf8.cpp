/*
 * Converts text between UTF-16 code units and the JVM's byte form, one unit at a time, so
 * surrogates pass through in both directions without being paired.
 */
#include "host/jvm/ModifiedUtf8.h"

namespace host::jvm {

std::string toModifiedUtf8(std::u16string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char16_t c : chars) {
        // Zero fails this test and takes the two-byte branch, like U+00E9, which becomes C3 A9.
        if (c != 0 && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::optional<std::u16string> fromModifiedUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    // The bounds check comes first, so a sequence cut off at the end yields nullopt instead of a
    // read past the view.
    auto continuation = [&](size_t k) {
        return k < bytes.size() && (static_cast<unsigned char>(bytes[k]) & 0xC0) == 0x80;
    };
    for (size_t i = 0; i < bytes.size();) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            i += 1;
        } else if ((lead >> 5) == 0x6 && continuation(i + 1)) {
            out += static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            i += 2;
        } else if ((lead >> 4) == 0xE && continuation(i + 1) && continuation(i + 2)) {
            // The masks also strip the sign extension of a signed char; E2 82 AC gives 0x2000 |
            // 0x80 | 0x2C = 0x20AC.
            out += static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) |
                                         (bytes[i + 2] & 0x3F));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace host::jvm
