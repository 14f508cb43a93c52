#pragma once

#include <cstddef>

namespace engine {

// Where actions live: a move makes and drops hundreds of small action objects, so their blocks are
// kept in free lists by size (per thread) and handed out again instead of going back to the heap.
// Builds with AddressSanitizer use the heap directly, so that a use after release is still caught.
// Game thread use; each thread has its own lists.
class ActionMemory {
public:
    static void* allocate(std::size_t size);
    static void release(void* block, std::size_t size) noexcept;
};

}  // namespace engine
