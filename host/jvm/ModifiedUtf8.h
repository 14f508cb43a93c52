#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::jvm {

// The JVM's modified UTF-8: U+0000 as C0 80, characters outside the basic plane as two 3-byte surrogates,
// never a 4-byte sequence.
std::string toModifiedUtf8(std::u16string_view chars);
// nullopt when the bytes are not modified UTF-8 (a 4-byte form, a stray or missing continuation byte).
std::optional<std::u16string> fromModifiedUtf8(std::string_view bytes);

}  // namespace host::jvm
