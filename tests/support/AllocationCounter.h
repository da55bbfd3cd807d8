#pragma once

// Heap allocations made through the global operator new in this test binary. Counting is off
// under AddressSanitizer, whose own operators stay in place; tests then skip their checks.
namespace testsupport {

bool AllocationsCounted();
long long AllocationCount();

}  // namespace testsupport
