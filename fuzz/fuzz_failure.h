#pragma once
// How a fuzz target reports a broken promise: the message, then an abort
// that libFuzzer (or the corpus replay) reports as a crash with this input.
#include <cstdio>
#include <cstdlib>

namespace orbilo::fuzz {

[[noreturn]] inline void fuzzFailure(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace orbilo::fuzz
