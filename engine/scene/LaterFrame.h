#pragma once

#include <functional>

namespace engine {

// Runs `task` on the main loop after at least one whole frame has passed: asked during frame k (or
// between frames k and k + 1), it runs when frame k + 2 starts, with the main-thread queue. The
// asynchronous loads use it, so their callbacks never run inside the call that asked for them and
// always see a frame go by. `Director::reset` drops tasks still waiting.
void runOnLaterFrame(std::function<void()> task);

}  // namespace engine
