#pragma once

#include <string>

namespace engine::ui {

// The code points of a UTF-8 text; a byte that starts no valid sequence counts as U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine::ui
