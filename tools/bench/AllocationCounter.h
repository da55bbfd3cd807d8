#pragma once

// Heap allocations made through the global operator new since the program started. The binary
// that links AllocationCounter.cpp counts them; one counter serves every benchmark and test.
namespace bench {

long long AllocationCount();
// Those made by the calling thread alone: the game's tick apart from the save writer and the
// sound workers.
long long ThreadAllocationCount();
// While on, every allocation writes its size and its callers' return addresses to stderr, one
// line each (addr2line -f -C -e BINARY names them): where a count that should be 0 comes from.
void TraceAllocations(bool on);

}  // namespace bench
