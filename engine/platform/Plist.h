#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace engine::plist {

// XML property lists <-> values. Element kinds: dict, array, string, integer, real, true, false;
// date and data are read as their text. An integer reads back as an integer (int, or unsigned /
// double when it does not fit an int), a real as a double.

// Parses a whole document; answers its root (a map or a list) or Null when the text is not a
// property list. Errors are logged with `source` (a file name) so the bad file can be found.
Value parse(const char* data, size_t size, const std::string& source);

// The document text. Null values are left out (a property list has no null) and logged;
// integer-keyed maps are written as dicts with decimal keys.
std::string serialize(const ValueMap& dict);
std::string serialize(const ValueVector& array);

}  // namespace engine::plist
