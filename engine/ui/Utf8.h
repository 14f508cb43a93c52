#pragma once

#include <cstddef>
#include <string>

namespace engine::ui {

// The code point of a UTF-8 text that starts at `at`, which moves past it; a byte that starts no
// valid sequence counts as U+FFFD. Reads nothing at or beyond the text's end.
char32_t nextUtf8(const std::string& text, std::size_t& at);

// The code points of a UTF-8 text, as `nextUtf8` reads them.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine::ui
