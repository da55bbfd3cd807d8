// Replaces the global operator new and delete to count allocations. Kept in its own translation
// unit so the optimiser never pairs an inlined malloc with a library delete.
#include "tools/bench/AllocationCounter.h"

#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> allocations{0};
thread_local long long threadAllocations = 0;
std::atomic<bool> tracing{false};
// The trace's own work must not trace itself.
thread_local bool inTrace = false;

// One line per allocation on stderr: its size, then the return addresses of the calling frames
// (turn them into names with addr2line -f -C -e BINARY). Written with no allocation of its own.
void Trace(std::size_t size) {
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    char line[32 * 20 + 64];
    int at = 0;
    auto put = [&](unsigned long long v, int base) {
        char digits[24];
        int d = 0;
        do {
            digits[d++] = "0123456789abcdef"[v % static_cast<unsigned>(base)];
            v /= static_cast<unsigned>(base);
        } while (v);
        while (d) line[at++] = digits[--d];
    };
    const char head[] = "alloc ";
    for (char c : head)
        if (c) line[at++] = c;
    put(size, 10);
    for (int i = 1; i < n; ++i) {
        line[at++] = ' ';
        line[at++] = '0';
        line[at++] = 'x';
        put(reinterpret_cast<unsigned long long>(frames[i]), 16);
    }
    line[at++] = '\n';
    (void)!write(2, line, static_cast<size_t>(at));
    inTrace = false;
}
}  // namespace

namespace bench {
long long AllocationCount() { return allocations.load(std::memory_order_relaxed); }
long long ThreadAllocationCount() { return threadAllocations; }
void TraceAllocations(bool on) {
    if (on) {
        // backtrace() loads its unwinder at the first call, which allocates: not while counting.
        void* warm[2];
        inTrace = true;
        backtrace(warm, 2);
        inTrace = false;
        // The program's load address, so the addresses can be named in the binary itself.
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                char line[64] = "base 0x";
                int at = 7;
                char digits[24];
                int d = 0;
                unsigned long long v = info->dlpi_addr;
                do {
                    digits[d++] = "0123456789abcdef"[v % 16];
                    v /= 16;
                } while (v);
                while (d) line[at++] = digits[--d];
                line[at++] = '\n';
                (void)!write(2, line, static_cast<size_t>(at));
                return 1;  // the first entry is the program
            },
            nullptr);
    }
    tracing.store(on, std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    Trace(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    Trace(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
