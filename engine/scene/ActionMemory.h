#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace engine {

namespace action_memory {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
#else
inline constexpr bool kPooled = true;
#endif

inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kLargest = 512;
inline constexpr std::size_t kClasses = kLargest / kGranule;
// Enough for the busiest move; beyond it blocks go back to the heap.
inline constexpr std::size_t kKeptPerClass = 4096;

struct FreeBlock {
    FreeBlock* next;
};

struct FreeList {
    FreeBlock* head = nullptr;
    std::size_t count = 0;
};

// The kept blocks of one thread. Nothing to destroy: actions released while the process ends (by
// objects destroyed after this thread's storage) still find their lists; what is kept when a thread
// ends stays with the process.
struct Pool {
    std::array<FreeList, kClasses> lists{};
};

inline thread_local Pool pool;

// Inline, so that where the size is known (an action's own `new`) the class is folded at compile time.
constexpr std::size_t classOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace action_memory

// Where actions live: a move makes and drops hundreds of small action objects, so their blocks are
// kept in free lists by size (per thread) and handed out again instead of going back to the heap.
// Builds with AddressSanitizer use the heap directly, so that a use after release is still caught.
// Game thread use; each thread has its own lists.
class ActionMemory {
public:
    static void* allocate(std::size_t size) {
        using namespace action_memory;
        if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
        const std::size_t sizeClass = classOf(size);
        FreeList& list = pool.lists[sizeClass];
        if (FreeBlock* block = list.head) {
            list.head = block->next;
            --list.count;
            return block;
        }
        // A whole size class, so that any size of the class may take the block later.
        return ::operator new((sizeClass + 1) * kGranule);
    }

    static void release(void* block, std::size_t size) noexcept {
        using namespace action_memory;
        if (!block) return;
        if (!kPooled || size == 0 || size > kLargest) {
            ::operator delete(block);
            return;
        }
        FreeList& list = pool.lists[classOf(size)];
        if (list.count >= kKeptPerClass) {
            ::operator delete(block);
            return;
        }
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = list.head;
        list.head = freed;
        ++list.count;
    }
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
