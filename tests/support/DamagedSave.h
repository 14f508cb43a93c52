#pragma once

#include <string>

namespace moxiban::testing {

// The ways a save file is found damaged on a device: bytes flipped in the middle, cut to a few
// kilobytes, a plain (unencrypted) SQLite file, zeros, a folder in its place.
enum class SaveDamage { FlippedBytes, Truncated, PlainSqlite, Zeros, Folder };

const char* nameOf(SaveDamage damage);
// Damages the whole save at `path` (one the game made) as `damage` says.
void damageSave(const std::string& path, SaveDamage damage);
// What the path holds, to compare before and after: a file's mode and bytes, or a folder's mode and
// the names, modes and sizes of what it holds.
std::string snapshot(const std::string& path);

}  // namespace moxiban::testing
