// Displacement of a moving object between the stacks' reference time and a frame.
#include "tracking/motion_offset.h"

#include <cmath>

namespace {

// Half is added away from zero before the cut, so 2.5 gives 3 and -2.5 gives -3.
double RoundHalfAway(double v) { return std::trunc(v + (v < 0 ? -0.5 : 0.5)); }

}  // namespace

void ComputeMotionOffset(int first, int last, int refMode, double* dx, double* dy, double xStartRate,
                         double yStartRate, double xEndRate, double yEndRate, const IMG_FRAME_ENTRY* frames,
                         int count) {
  *dx = 0;
  *dy = 0;
  if (frames == nullptr || count < 1) return;
  if (first == -1 && last == -1) {
    first = 0;
    last = count - 1;
  }
  // A single -1 is rejected here, since only the pair selects the whole table; the outputs are
  // already 0.
  if (first < 0 || first >= count || last < 0 || last >= count) return;
  const double tA = FrameMidTime(frames[first]);
  const double tB = FrameMidTime(frames[last]);
  double tRef = 0;
  if (refMode == 0) tRef = tA;
  if (refMode == 1) tRef = (tA + tB) / 2;
  if (refMode == 2) tRef = tB;
  const double span = frames[count - 1].startTime - frames[0].startTime;
  double rx = xStartRate, ry = yStartRate;
  if (span > 0) {
    // The start rate holds at the reference time: from 10 to 20 over a span of 100 s, a frame 50 s
    // after it gets 15.
    rx = xStartRate + (xEndRate - xStartRate) * (tA - tRef) / span;
    ry = yStartRate + (yEndRate - yStartRate) * (tA - tRef) / span;
  }
  // Rates are seconds per pixel and divide the time, so 0 must not get through.
  if (rx == 0 || ry == 0) return;
  *dx = RoundHalfAway((tA - tRef) / rx);
  *dy = RoundHalfAway((tA - tRef) / ry);
}
