#pragma once

// How the game ends its process (the back key on the main menu and on the map): the settings store
// written out and the database closed first, so nothing is lost, then the director ended, whose
// host handler ends the process.
class GameExit {
public:
    static void quit();
};
