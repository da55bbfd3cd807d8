#include "tests/support/AllocationCounter.h"

#if defined(__SANITIZE_ADDRESS__)

namespace testsupport {
bool AllocationsCounted() { return false; }
long long AllocationCount() { return 0; }
}  // namespace testsupport

#else

#include "tools/bench/AllocationCounter.h"

namespace testsupport {
bool AllocationsCounted() { return true; }
long long AllocationCount() { return bench::AllocationCount(); }
}  // namespace testsupport

#endif
