// The particle-effect descriptor reader (a property list).

#include "FuzzSupport.h"
#include "engine/scene/ParticleSystem.h"

// Creates a particle effect from the input by way of a file, and asks whether it has finished only
// when creation gave one back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    moxiban::fuzz::writeFile("particles/fuzz.plist", data, size);
    engine::ParticleSystemQuad* effect = engine::ParticleSystemQuad::create("particles/fuzz.plist");
    if (effect) effect->isFinished();
    moxiban::fuzz::endFrame();
    return 0;
}
