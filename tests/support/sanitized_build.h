// Tests whose whole-program runs take tens of minutes under the sanitizers skip themselves in the
// sanitizer build; they run in the normal build, and a cheaper test of the same path runs in both.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// True in the build with AddressSanitizer and UndefinedBehaviorSanitizer, for tests that run a
// smaller part of a check there and say why beside it.
#ifdef NORVEX_SANITIZED_BUILD
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif

}  // namespace testsupport

#ifdef NORVEX_SANITIZED_BUILD
#define NORVEX_SKIP_IN_SANITIZED_BUILD(reason) GTEST_SKIP() << "too slow under the sanitizers: " << (reason)
#else
#define NORVEX_SKIP_IN_SANITIZED_BUILD(reason) static_cast<void>(0)
#endif
