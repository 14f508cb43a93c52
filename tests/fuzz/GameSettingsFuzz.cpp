// The game settings reader ("game.xml"), fed through the search path as the game loads it.

#include "FuzzSupport.h"
#include "game/content/GameXMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    moxiban::fuzz::writeFile("game.xml", data, size);
    GameXMLReader* reader = GameXMLReader::getInstance();
    reader->load("game.xml");
    // The look-ups the game makes of what was read.
    for (int mood = 0; mood < 5; ++mood)
        reader->getMoodPayment(mood);
    reader->getRoadblocks();
    for (int level = 0; level <= 3; ++level) {
        reader->getComboList(level);
        reader->getStoryId(level);
        reader->getLevelIntroId(level);
        reader->getLevelIntroIdAssociated(level);
    }
    reader->getComboListFilter(1000);
    reader->getBooster(5000);
    return 0;
}
