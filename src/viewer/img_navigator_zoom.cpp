// The image navigator's zoom values.
#include "viewer/img_navigator_zoom.h"

#include <bit>

namespace {

constexpr const char* kZoomTexts[kNavigatorZoomMax + 1] = {"0.03125x", "0.0625x", "0.125x", "0.25x", "0.5x", "1x",
                                                          "2x",       "4x",      "8x",     "16x",   "32x"};

}  // namespace

std::string NavigatorZoomText(int zoom) {
  if (zoom <= 0 || !std::has_single_bit(static_cast<unsigned>(zoom))) return "?x";
  const int position = NavigatorZoomPosition(zoom);
  return position <= kNavigatorZoomMax ? kZoomTexts[position] : "?x";
}

int NavigatorZoomPosition(int zoom) {
  return zoom > 0 ? std::bit_width(static_cast<unsigned>(zoom)) - 1 : 0;
}
