// The video-booster rules reader ("videobooster.xml"), fed by full path as the downloaded copy is.

#include "FuzzSupport.h"
#include "engine/platform/FileUtils.h"
#include "game/content/VideoBoosterXMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    moxiban::fuzz::writeFile("videobooster.xml", data, size);
    VideoBoosterXMLReader* reader = VideoBoosterXMLReader::getInstance();
    reader->reset();
    reader->loadXML(engine::FileUtils::getInstance()->fullPathForFilename("videobooster.xml"), false);
    reader->getMaxPerDay();
    reader->getMinLevel();
    reader->getMaxPerSession();
    return 0;
}
