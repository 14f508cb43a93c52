// The world map reader ("maps/map.xml"), fed through the search path as the loading scene reads it.

#include "FuzzSupport.h"
#include "game/content/MapXMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    moxiban::fuzz::writeFile("maps/map.xml", data, size);
    MapXMLReader* reader = MapXMLReader::getInstance();
    reader->load(MapXMLReader::kFileName);
    // The look-ups the map makes of what was read.
    for (int id = -1; id <= 3; ++id) {
        reader->getBasePos(id);
        reader->getFacePos(id);
        reader->getFaceSide(id);
        reader->getTruckSide(id);
        reader->getRoadblockPos(id);
    }
    return 0;
}
