// The armature descriptor reader (skeletal animations).

#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "engine/armature/ArmatureData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    std::vector<std::shared_ptr<const engine::ArmatureData>> armatures;
    engine::parseArmatureDescriptor(moxiban::fuzz::text(data, size), "fuzz.json", armatures);
    for (const auto& armature : armatures) {
        const engine::AnimationData& animation = armature->animation;
        // Each movement found by index is looked up again by its own name, so both ways in are
        // exercised on whatever was parsed. An input that yields no armature skips the loops.
        for (int i = 0; i < animation.getMovementCount(); ++i)
            animation.getMovement(animation.getMovementAt(i)->name);
    }
    return 0;
}
