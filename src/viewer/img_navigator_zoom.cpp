// The image navigator's zoom values.
#include "viewer/img_navigator_zoom.h"

#include <algorithm>
#include <bit>

namespace {

// Converts between slider position, zoom in 32nds and title text; the position is the zoom's
// base-2 logarithm and indexes this table.
constexpr const char* kZoomTexts[kNavigatorZoomMax + 1] = {"0.03125x", "0.0625x", "0.125x", "0.25x", "0.5x", "1x",
                                                          "2x",       "4x",      "8x",     "16x",   "32x"};

}  // namespace

std::string NavigatorZoomText(int zoom) {
  if (zoom <= 0 || !std::has_single_bit(static_cast<unsigned>(zoom))) return "?x";
  const int position = NavigatorZoomPosition(zoom);
  return position <= kNavigatorZoomMax ? kZoomTexts[position] : "?x";
}

int NavigatorZoomPosition(int zoom) {
  // Zoom 32 has bit width 6, hence position 5; values between powers of two round down.
  return zoom > 0 ? std::bit_width(static_cast<unsigned>(zoom)) - 1 : 0;
}

int NavigatorFitZoom(int width, int height, int viewSize) {
  const long long longer = std::max(width, height);
  // Halves from 1x until the image fits: 3000 pixels in a view of 400 end at zoom 4, spanning 375.
  int zoom = 1 << kNavigatorZoomOne;
  // At zoom z the image spans longer * z / 32 bitmap pixels.
  while (zoom > (1 << kNavigatorZoomMin) && longer * zoom > static_cast<long long>(viewSize) * (1 << kNavigatorZoomOne)) {
    zoom /= 2;
  }
  return zoom;
}

bool NavigatorZoomShowsImage(int zoom, int width, int height) {
  const long long longer = std::max(width, height);
  // Needs longer * zoom of at least 2048: 1000 pixels fail at zoom 2 and pass at 4.
  return longer * zoom >= static_cast<long long>(kNavigatorLeastImageSpan) * (1 << kNavigatorZoomOne);
}
