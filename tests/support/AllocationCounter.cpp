#include "tests/support/AllocationCounter.h"

#include "tools/bench/AllocationCounter.h"

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps its own operators; the counting ones are not linked.
bool AllocationsCounted() { return false; }
long long AllocationCount() { return 0; }
#else
bool AllocationsCounted() { return true; }
long long AllocationCount() { return bench::AllocationCount(); }
#endif

}  // namespace testsupport
