/*
 * Remembers whether NORVEX_APPDATA was set at all, so that a variable absent before is removed
 * again, not left empty.
 */
#include "support/scoped_app_data.h"

#include <cstdlib>

namespace testsupport {

ScopedAppData::ScopedAppData() {
  if (const char* old = std::getenv("NORVEX_APPDATA")) previous_ = old;
  setenv("NORVEX_APPDATA", dir_.str().c_str(), 1);
}

ScopedAppData::~ScopedAppData() {
  if (previous_) {
    setenv("NORVEX_APPDATA", previous_->c_str(), 1);
  } else {
    unsetenv("NORVEX_APPDATA");
  }
}

}  // namespace testsupport
