#pragma once
// Whether this test program runs under AddressSanitizer, which holds freed
// memory back for a while: there the resident size says nothing about what
// the code under test keeps.
#if defined(__SANITIZE_ADDRESS__)
#define ORBILO_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBILO_UNDER_ASAN 1
#endif
#endif

namespace orbilo::test {
#ifdef ORBILO_UNDER_ASAN
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
}  // namespace orbilo::test
