#pragma once

#include <string_view>

namespace host::jvm {

// A misuse of JNI that a real VM would not survive (with its checks on): prints the function and the
// reason to stderr and aborts.
[[noreturn]] void fatal(std::string_view function, std::string_view message);

}  // namespace host::jvm
