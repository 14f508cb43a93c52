#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

std::int64_t Ref::liveCount() {
    return liveRefs_.load();
}

constinit AutoreleasePool AutoreleasePool::instance_;

void AutoreleasePool::clear() {
    if (clearing_) return;
    clearing_ = true;
    // The list keeps its room from frame to frame: what is released now leaves by the spare list, and
    // what is autoreleased meanwhile goes to the next drain.
    std::vector<Ref*> releasing;
    releasing.swap(objects_);
    objects_.swap(spare_);
    for (Ref* object : releasing) {
        object->release();
    }
    releasing.clear();
    spare_.swap(releasing);
    clearing_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
