// The sprite-sheet reader (frames of a property-list sheet), fed through a file as the game loads it.

#include "FuzzSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    moxiban::fuzz::writeFile("sheets/sheet.plist", data, size);
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("sheets/sheet.plist");
    cache->removeSpriteFrames();
    engine::Director::getInstance()->getTextureCache()->removeAllTextures();
    moxiban::fuzz::endFrame();
    return 0;
}
