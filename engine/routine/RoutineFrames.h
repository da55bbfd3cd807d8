#pragma once

#include <cstddef>

namespace engine {

// Where routine frames live. A game starts and ends routines all through play (a delayed call per
// sound cue, a stream per wave), so finished frames are kept in per-size free lists on the main
// thread and handed out again instead of going back to the heap: a warm game starts routines
// without allocating. Frames above kLargestPooled bytes, and every frame in sanitizer builds (so
// the sanitizer still sees each frame's own lifetime), use the heap directly.
namespace routine_frames {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kLargestPooled = 4096;

void* Allocate(std::size_t size);
void Free(void* frame, std::size_t size) noexcept;

}  // namespace routine_frames

}  // namespace engine
