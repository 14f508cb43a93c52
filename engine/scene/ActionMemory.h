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

// A standard allocator over the kept blocks, for what actions keep beside themselves (a composite's
// list of its parts).
template <typename T>
struct ActionAllocator {
    using value_type = T;

    ActionAllocator() = default;
    template <typename U>
    ActionAllocator(const ActionAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(ActionMemory::allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { ActionMemory::release(block, count * sizeof(T)); }

    template <typename U>
    bool operator==(const ActionAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
