#pragma once

namespace moxiban::fuzz {

// The player's data as the game starts it, once per process: a Java world with the game's classes over
// the process's writable folder (the encrypted database), the bundled assets after it (the strings),
// the bridge's handles, the data manager
// started and handed to the backend session, the player "100001" with the backend up.
void startPlayerData();

}  // namespace moxiban::fuzz
