#include "support/sanitized_build.h"

namespace testsupport {

// The build defines NORVEX_SANITIZED_BUILD on this file alone.
bool SanitizedBuild() {
#ifdef NORVEX_SANITIZED_BUILD
  return true;
#else
  return false;
#endif
}

}  // namespace testsupport
