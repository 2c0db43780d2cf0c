// Asking the system to back a large buffer with huge pages, so that filling it costs one page
// fault per 2 MB instead of one per 4 KB.
#pragma once

#include <cstddef>

namespace platform {

// Advises huge pages for the whole 2 MB pages inside [bytes, bytes + size); a no-op where the
// system has none or the buffer holds no whole huge page.
void AdviseHugePages(void* bytes, size_t size);

}  // namespace platform
