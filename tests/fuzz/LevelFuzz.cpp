// The level file reader, fed through the search path as the game loads "levels/level_N.xml".

#include "FuzzSupport.h"
#include "game/content/LevelXMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    moxiban::fuzz::writeFile("levels/level_1.xml", data, size);
    LevelXMLReader* reader = LevelXMLReader::getInstance();
    reader->level = -1;  // else the level loaded last is kept
    reader->load(1);
    if (!reader->isPlayable()) return 0;
    // What play reads of a playable level.
    for (int roll = 0; roll < 100; ++roll)
        reader->rollObstacle(roll);
    for (int y = 0; y < LevelXMLReader::kBoardSize; ++y) {
        for (int x = 0; x < LevelXMLReader::kBoardSize; ++x)
            reader->getTile(x, y);
    }
    for (int goal = 0; goal < 3; ++goal)
        reader->getStarGoal(goal);
    return 0;
}
