// The sound descriptor reader ("<sound>.json").

#include "FuzzSupport.h"
#include "engine/platform/AudioEngine.h"

// Plays a sound whose descriptor is the input, then advances the engine by the duration it
// reports, so one update covers the whole sound before the reset.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    moxiban::fuzz::writeFile("audio/fuzz.mp3.json", data, size);
    const int id = engine::AudioEngine::play2d("audio/fuzz.mp3");
    engine::AudioEngine::update(engine::AudioEngine::getDuration(id));
    engine::AudioEngine::reset();
    return 0;
}
