#pragma once

#include <cstdint>

// What the figures count besides time: heap allocations made by the calling thread (every form of
// operator new, replaced in this executable) and sync calls (fsync and fdatasync, by anyone in the
// process, the database engine included).
namespace bench {

std::uint64_t allocations();
std::uint64_t syncs();

// CPU seconds of the calling thread.
double threadCpuSeconds();

// Counts between its construction and each reading.
class Tally {
public:
    Tally() : allocations_(allocations()), syncs_(syncs()), cpu_(threadCpuSeconds()) {}
    std::uint64_t allocationsSince() const { return allocations() - allocations_; }
    std::uint64_t syncsSince() const { return syncs() - syncs_; }
    double cpuSince() const { return threadCpuSeconds() - cpu_; }

private:
    std::uint64_t allocations_;
    std::uint64_t syncs_;
    double cpu_;
};

}  // namespace bench
