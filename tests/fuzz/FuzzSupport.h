#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace moxiban::fuzz {

// Readers of outside input are fed here the way the game feeds them. Call at the top of every input:
// the first call makes the engine quiet and sane (log lines dropped, a headless director with a view
// and a running scene, the process's private writable folder as the only search path).
void setUpEngine();

// Writes the input as a file at a path relative to the search path (folders made), so readers that
// take a file name read it.
void writeFile(const std::string& relative, const uint8_t* data, size_t size);

// The input as text.
std::string text(const uint8_t* data, size_t size);

// The end of a frame: what the input autoreleased goes.
void endFrame();

// A key that can name a file as it is: letters, digits, "_" and "-", 1 to `maxLength` of them.
bool isPlainFileKey(const std::string& key, size_t maxLength);

// A rule the target holds the code to: a broken one stops the run, naming the line that states it.
void check(bool holds, int line = __builtin_LINE());

}  // namespace moxiban::fuzz
