#include "engine/scene/LaterFrame.h"

#include "engine/base/MainThreadQueue.h"

namespace engine {

void runOnLaterFrame(std::function<void()> task) {
    // The first drain (next frame) re-posts it; a task posted during a drain waits for the next one.
    MainThreadQueue::getInstance().post(
        [task = std::move(task)]() mutable { MainThreadQueue::getInstance().post(std::move(task)); });
}

}  // namespace engine
