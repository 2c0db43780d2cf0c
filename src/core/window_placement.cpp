// Placing window frames inside the usable area of a screen.
#include "core/window_placement.h"

#include <algorithm>

namespace {

// Treats both rectangles as half-open, so ones that merely touch share nothing: x spans 0 to 100
// and 100 to 200 give left = right = 100 and the result 0.
long long OverlapArea(const ScreenRect& a, const ScreenRect& b) {
  const int left = std::max(a.x, b.x);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int top = std::max(a.y, b.y);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return 0;
  // Widened before the multiplication, so the product is formed in long long and not in int.
  return static_cast<long long>(right - left) * (bottom - top);
}

// The start of a span of `length` kept inside [low, low + room).
int ClampStart(int start, int length, int low, int room) { return std::clamp(start, low, low + room - length); }

}  // namespace

ScreenRect UsableArea(const ScreenPlace& screen) {
  ScreenRect area = screen.available;
  const int bottom = area.y + area.height;
  // The clamp keeps the top edge inside the area: a strip ending above the area leaves it whole,
  // one reaching past its bottom leaves height 0. Area y 0, height 1080 with reservedBottom 60
  // gives y 60, height 1020.
  area.y = std::clamp(screen.reservedBottom, area.y, bottom);
  area.height = bottom - area.y;
  return area;
}

ScreenRect PlaceWindowFrame(const ScreenRect& content, const FrameMargins& margins,
                            std::span<const ScreenPlace> screens) {
  if (screens.empty()) return content;
  const ScreenRect outer{content.x - margins.left, content.y - margins.top,
                         content.width + margins.left + margins.right, content.height + margins.top + margins.bottom};
  const ScreenPlace* best = &screens.front();
  long long bestOverlap = 0;
  for (const ScreenPlace& screen : screens) {
    const long long overlap = OverlapArea(outer, UsableArea(screen));
    // Strictly greater, so on a tie the earlier screen stays, and with no overlap at all the first
    // one does.
    if (overlap > bestOverlap) {
      bestOverlap = overlap;
      best = &screen;
    }
  }
  const ScreenRect area = UsableArea(*best);
  const int marginsWide = margins.left + margins.right;
  const int marginsHigh = margins.top + margins.bottom;
  // Past this check the area has room for the margins and at least one pixel of content each way.
  if (area.width <= marginsWide || area.height <= marginsHigh) return content;
  const int outerWidth = std::min(outer.width, area.width);
  const int outerHeight = std::min(outer.height, area.height);
  // The lengths are cut to the area first, because std::clamp needs its upper bound not below its
  // lower one. In an area from 0 to 1000, a frame at 900 that is 300 wide moves to 700.
  const int outerX = ClampStart(outer.x, outerWidth, area.x, area.width);
  const int outerY = ClampStart(outer.y, outerHeight, area.y, area.height);
  return {outerX + margins.left, outerY + margins.top, outerWidth - marginsWide, outerHeight - marginsHigh};
}
