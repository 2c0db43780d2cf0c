// Tests whose whole-program runs take tens of minutes under the sanitizers skip themselves in the
// sanitizer build; they run in the normal build, and a cheaper test of the same path runs in both.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// True in the build whose program libraries carry AddressSanitizer and UndefinedBehaviorSanitizer,
// for tests that run a smaller part of a check there and say why beside it. The test code itself is
// compiled alike in both builds (it is not what the sanitizers check), so this is asked at run time.
bool SanitizedBuild();

}  // namespace testsupport

#define NORVEX_SKIP_IN_SANITIZED_BUILD(reason)                                   \
  do {                                                                          \
    if (::testsupport::SanitizedBuild()) {                                      \
      GTEST_SKIP() << "too slow under the sanitizers: " << (reason);            \
    }                                                                           \
  } while (0)
