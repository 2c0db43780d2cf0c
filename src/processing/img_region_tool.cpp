// Helpers shared by the viewer's region tools.
#include "processing/img_region_tool.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <random>

namespace {

// Gives the region tools their common geometry, target choice and noise seed. RoundedRegion passes
// all four corners through RoundCorner before ordering them, so width and height are differences
// of whole pixels.
int RoundCorner(double value) { return static_cast<int>(value + 0.5); }

}  // namespace

PixelRect RoundedRegion(double x1, double y1, double x2, double y2) {
  const int ax = RoundCorner(x1), bx = RoundCorner(x2), ay = RoundCorner(y1), by = RoundCorner(y2);
  PixelRect rect;
  rect.left = std::min(ax, bx);
  rect.top = std::min(ay, by);
  // Corners 10.4 and 20.6 become 10 and 21: width 11, columns 10 to 20.
  rect.width = std::max(ax, bx) - rect.left;
  rect.height = std::max(ay, by) - rect.top;
  return rect;
}

bool IsRegionToolTarget(ImgRegionToolHost& host, int32_t choice, int index, int current) {
  switch (choice) {
    case kRegionToolCurrentImage: return index == current;
    case kRegionToolSelectedImages: return host.IsImageSelected(index);
    case kRegionToolAllImages: return true;
    // An unknown choice touches no image.
    default: return false;
  }
}

uint32_t RandomDeviceSeed() {
  try {
    std::random_device device;
    return device();
  } catch (const std::exception&) {
    // Only the low 32 bits of the clock count are kept.
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}
