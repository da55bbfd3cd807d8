#pragma once

// Heap allocations made through the global operator new since the program started. The binary
// that links AllocationCounter.cpp counts them; one counter serves every benchmark and test.
namespace bench {

long long AllocationCount();
// Those made by the calling thread alone: the game's tick apart from the save writer and the
// sound workers.
long long ThreadAllocationCount();

}  // namespace bench
