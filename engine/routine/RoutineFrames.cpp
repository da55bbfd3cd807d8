/*
 * Recycles memory blocks through per-thread lists, one per 64-byte size step. A freed block stores
 * the list link in its own first bytes, and Free finds the list from the size, so it must be given
 * the size passed to Allocate.
 */
#include "engine/routine/RoutineFrames.h"

#include <array>
#include <new>

namespace engine::routine_frames {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

struct FreeFrame {
    FreeFrame* next;
};

constexpr std::size_t kClasses = kLargestPooled / kGranule;

// Per thread, so an engine made on another thread (a tool, a test) never shares a list.
thread_local std::array<FreeFrame*, kClasses> freeLists{};

// Rounds up to whole granules, counted from zero: 1 to 64 bytes give 0, 65 gives 1, 4096 gives 63.
// Zero would wrap around, so callers filter it out.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* Allocate(std::size_t size) {
    if (!kPooling || size == 0 || size > kLargestPooled) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    if (FreeFrame* frame = freeLists[c]) {
        freeLists[c] = frame->next;
        return frame;
    }
    // Allocates the full class size, so the block can later serve any request of its class.
    return ::operator new((c + 1) * kGranule);
}

void Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!kPooling || size == 0 || size > kLargestPooled) {
        ::operator delete(frame);
        return;
    }
    const std::size_t c = ClassOf(size);
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = freeLists[c];
    freeLists[c] = free;
}

}  // namespace engine::routine_frames
