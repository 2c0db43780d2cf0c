// libFuzzer target over the comparison-star file reader (element and line forms): any text read;
// a refused text gives no star and names one, and every star read lies on the sky with finite
// values and texts that end inside their fields.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "photometry/comp_star_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CompStarFileContent content = ParseCompStarFile(text);
  if (!content.problem.empty()) {
    if (!content.stars.empty() || content.problem.rfind("star ", 0) != 0) std::abort();
    return 0;
  }
  if (content.chartId.size() > 255) std::abort();
  for (const CATALOG_STAR& s : content.stars) {
    if (!(s.ra >= 0 && s.ra <= 360) || !(s.dec >= -90 && s.dec <= 90)) std::abort();
    if (!std::isfinite(s.magnitude) || !std::isfinite(s.reserved0) || !std::isfinite(s.work[1])) std::abort();
    if (std::memchr(s.name, '\0', sizeof s.name) == nullptr || std::memchr(s.label, '\0', sizeof s.label) == nullptr) {
      std::abort();
    }
  }
  return 0;
}
