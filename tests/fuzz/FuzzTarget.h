#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Each fuzz target is one file that defines LLVMFuzzerTestOneInput. A reader under test may refuse
// an input only the way the game expects it to (its own error type); anything else it throws,
// any sanitizer report, and any broken promise checked with FuzzRequire is a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A promise the reader broke on this input: report it and stop, as a crash would.
[[noreturn]] inline void Broken(const char* promise, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n%s\n", promise, detail.c_str());
    std::abort();
}

inline void Require(bool kept, const char* promise, const std::string& detail = {}) {
    if (!kept) Broken(promise, detail);
}

}  // namespace fuzz
