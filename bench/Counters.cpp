/*
 * Replaces the global operator new and delete and the C library's fsync and fdatasync with
 * counting versions, and reads out the totals. The counts are never reset, so callers subtract two
 * readings, as Tally does. Allocations are kept per thread and syncs per process: work on another
 * thread shows up in the second but not the first.
 */
#include "bench/Counters.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {

// Being per thread, it needs no atomic increment, and its constant start value makes it usable by
// allocations during static initialisation.
thread_local std::uint64_t threadAllocations = 0;
std::atomic<std::uint64_t> processSyncs{0};

// malloc may answer null for size 0, which would look like a failure, so one byte is requested
// instead.
void* allocate(std::size_t size) {
    ++threadAllocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

// With alignment 16, size 20 rounds up to 32, and size 0 stays 0 and takes 16 instead.
void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    ++threadAllocations;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded ? rounded : align)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// Does not go through allocate, whose bad_alloc would end the program on leaving a noexcept
// function; failure is answered with null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++threadAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++threadAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
// free also takes memory from aligned_alloc, so the alignment is not needed here.
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

// The C library's syncs, counted: the executable's definitions come first for the shared libraries too.
extern "C" int fsync(int fd) {
    ++processSyncs;
    // The kernel is called directly because calling fsync by name would come back to this
    // function.
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
extern "C" int fdatasync(int fd) {
    ++processSyncs;
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

namespace bench {

std::uint64_t allocations() {
    return threadAllocations;
}

std::uint64_t syncs() {
    return processSyncs;
}

double threadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
