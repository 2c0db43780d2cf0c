// libastrometry's image2xy wrapped for 16-bit images.
#include "astrometry/xy_source_extractor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

extern "C" {
#include <astrometry/image2xy.h>
#include <astrometry/simplexy.h>
}

#include "astrometry/star_candidates.h"

namespace {

constexpr int kEdgeMargin = 15;

// libastrometry's median smoothing keeps its work array in a static variable, so image2xy runs
// one at a time in the process.
std::mutex g_image2xyMutex;

// Frees what the library allocated; the caller's image is detached first so that it stays the
// caller's.
struct SimplexyContents {
  simplexy_t params{};
  ~SimplexyContents() {
    params.image = nullptr;
    params.image_u8 = nullptr;
    simplexy_free_contents(&params);
  }
};

bool InsideMargin(double v, int size) {
  const double cell = std::floor(v);
  return cell >= kEdgeMargin && cell < size - kEdgeMargin;
}

}  // namespace

int ExtractSourcesXY(const uint16_t* pixels, int width, int height, int downsample, std::vector<XY_SOURCE>* out) {
  if (pixels == nullptr || width <= 0 || height <= 0) return -1;
  std::vector<float> image(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  SimplexyContents contents;
  simplexy_t& s = contents.params;
  s.image = image.data();
  s.nx = width;
  s.ny = height;
  s.dpsf = 1.0f;
  s.plim = 8.0f;
  s.dlim = 1.0f;
  s.saddle = 5.0f;
  s.maxper = 1000;
  s.maxnpeaks = 100000;
  s.maxsize = 2000;
  s.halfbox = 100;
  int result = 0;
  {
    std::lock_guard lock(g_image2xyMutex);
    result = image2xy_run(&s, std::max(downsample, 1), 0);
  }

  const size_t first = out->size();
  for (int i = 0; i < s.npeaks && s.x != nullptr && s.y != nullptr; ++i) {
    // image2xy reports 1-based FITS positions: the centre of pixel i is at i + 1.
    const double x = s.x[i] - 0.5, y = s.y[i] - 0.5;
    if (!InsideMargin(x, width) || !InsideMargin(y, height)) continue;
    EXTRACTED_STAR star{};
    star.refineX = static_cast<int32_t>(std::floor(x));
    star.refineY = static_cast<int32_t>(std::floor(y));
    const bool refined = RefineStarPosition(pixels, width, height, &star, 1);
    XY_SOURCE source;
    source.x = static_cast<float>(refined ? star.x : x);
    source.y = static_cast<float>(refined ? star.y : y);
    source.flux = s.flux != nullptr ? s.flux[i] : 0.0f;
    source.background = s.background != nullptr ? s.background[i] : 0.0f;
    out->push_back(source);
  }
  std::stable_sort(out->begin() + static_cast<std::ptrdiff_t>(first), out->end(),
                   [](const XY_SOURCE& a, const XY_SOURCE& b) { return a.flux > b.flux; });
  if (out->size() - first > kMaxXySources) out->resize(first + kMaxXySources);
  return result;
}
