// The texture descriptor reader ("<image>.json"), through a synchronous and an asynchronous load.

#include "FuzzSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

// Loads the same image name twice with the input as its descriptor, first directly and then
// through a callback, running a few frames of the main loop for the second load.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    moxiban::fuzz::writeFile("fuzz.png.json", data, size);
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    textures->removeAllTextures();
    engine::Texture2D* texture = textures->addImage("fuzz.png");
    if (texture) texture->getContentSize();
    // A texture still cached from the direct load could answer the asynchronous one without the
    // descriptor being read again.
    textures->removeAllTextures();
    textures->addImageAsync("fuzz.png", [](engine::Texture2D*) {});
    for (int frame = 0; frame < 3; ++frame)
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    moxiban::fuzz::endFrame();
    return 0;
}
