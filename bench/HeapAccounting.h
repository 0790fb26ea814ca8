// Heap accounting for benchmarks that report their peak allocation against the size of the text
// they read or build: replaces the global operator new and delete, so include it in exactly one
// source file of a benchmark program.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace qv::bench {

inline std::atomic<long long> liveBytes{0};
inline std::atomic<long long> peakBytes{0};

inline void noteAllocation(long long bytes) {
    long long now = liveBytes += bytes;
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace qv::bench

// Not inlined: seen through, GCC takes the header before each block for an access outside the
// object the caller allocated.
[[gnu::noinline]] void* operator new(std::size_t size) {
    void* block = std::malloc(size + sizeof(std::max_align_t));
    if (block == nullptr) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    qv::bench::noteAllocation(static_cast<long long>(size));
    return static_cast<char*>(block) + sizeof(std::max_align_t);
}

[[gnu::noinline]] void operator delete(void* pointer) noexcept {
    if (pointer == nullptr) return;
    void* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
    qv::bench::liveBytes -= static_cast<long long>(*static_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace qv::bench {

// The XML parser allocates its document with functions of its own; they count too.
inline void* countedAllocate(std::size_t size) { return operator new(size); }
inline void countedDeallocate(void* pointer) { operator delete(pointer); }

}  // namespace qv::bench
