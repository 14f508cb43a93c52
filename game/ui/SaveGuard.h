#pragma once

#include <functional>

// Runs a button handler's saving steps; a database failure inside them is logged and shown to the
// player in the generic message box, and the game goes on. False when it failed.
bool guardSave(const char* what, const std::function<void()>& steps);
