#include "engine/scene/ActionMemory.h"

#include <array>
#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kGranule;
// Enough for the busiest move; beyond it blocks go back to the heap.
constexpr std::size_t kKeptPerClass = 4096;

struct FreeBlock {
    FreeBlock* next;
};

struct FreeList {
    FreeBlock* head = nullptr;
    std::size_t count = 0;
};

// The kept blocks of this thread. Nothing to destroy: actions released while the process ends (by
// objects destroyed after this thread's storage) still find their lists; what is kept when a thread
// ends stays with the process.
struct Pool {
    std::array<FreeList, kClasses> lists{};
};

thread_local Pool pool;

std::size_t classOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* ActionMemory::allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    FreeList& list = pool.lists[classOf(size)];
    if (FreeBlock* block = list.head) {
        list.head = block->next;
        --list.count;
        return block;
    }
    // A whole size class, so that any size of the class may take the block later.
    return ::operator new((classOf(size) + 1) * kGranule);
}

void ActionMemory::release(void* block, std::size_t size) noexcept {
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

}  // namespace engine
