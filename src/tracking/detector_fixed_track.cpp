// Tracks that stand still on the detector under an aligned, drifting field.
#include "tracking/detector_fixed_track.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "image/frame_alignment.h"
#include "image/img_data.h"

namespace {

constexpr double kFixedNoRate = 1e8;          // rates at or beyond this are no motion
constexpr double kFixedDefaultFwhm = 3.0;     // pixels, when the grading measured none
constexpr double kFixedMinWidth = 2.0;        // pixels: the narrowest profile the paths are compared with
constexpr double kFixedDriftWidths = 2.0;     // the point must move this many widths over the set
// The point's path holds the track's light when its signal reaches this share of the signal along
// the track's own motion, and at least the signal the grading asks of a half of the set.
constexpr double kFixedSignalShare = 0.8;
constexpr double kFixedMinSignal = 20.0;
constexpr float kFixedNormalisedGain = 100.0f;  // as the grading's normalised stamps
constexpr uint16_t kFixedFirstFilled = 2;       // 0 and 1 mark empty areas

double FixedVelocity(double rateStart, double rateEnd) {
  const double rate = (rateStart + rateEnd) / 2;
  return std::fabs(rate) < kFixedNoRate && rate != 0 ? 1 / rate : 0;
}

// One bilinear normalised sample of frame k at (x, y) (array pixels); false outside the frame or
// on an empty pixel.
bool NormalisedSample(const TrackStampSource& s, int k, double x, double y, float* out) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  if (x0 < 0 || y0 < 0 || x0 + 1 >= s.width || y0 + 1 >= s.height) return false;
  const float fx = static_cast<float>(x - x0), fy = static_cast<float>(y - y0);
  const uint16_t* plane = s.frames[k].pPixels;
  if (plane == nullptr) return false;
  float v = 0;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      const size_t index = static_cast<size_t>(y0 + j) * static_cast<size_t>(s.width) + static_cast<size_t>(x0 + i);
      if (plane[index] < kFixedFirstFilled) return false;
      const float w = (i == 0 ? 1 - fx : fx) * (j == 0 ? 1 - fy : fy);
      v += w * (static_cast<float>(plane[index]) - s.median[index]) / std::max<float>(1.0f, s.spread[index]);
    }
  }
  *out = v * kFixedNormalisedGain;
  return true;
}

// The light along a path (one position per frame): for each pixel of the 3 x 3 box round the
// path, the median over the frames of the normalised samples, averaged over the box.
double PathSignal(const TrackStampSource& s, const std::vector<double>& xs, const std::vector<double>& ys) {
  std::vector<float> samples;
  double sum = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      samples.clear();
      for (int k = 0; k < s.count; ++k) {
        float v = 0;
        if (NormalisedSample(s, k, xs[static_cast<size_t>(k)] + dx, ys[static_cast<size_t>(k)] + dy, &v)) {
          samples.push_back(v);
        }
      }
      if (samples.empty()) continue;
      const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
      std::nth_element(samples.begin(), middle, samples.end());
      sum += *middle;
    }
  }
  return sum / 9;
}

}  // namespace

DetectorFixedCheck CheckTrackFixedOnDetector(const CImgData& reference, const TrackStampSource& source,
                                             const IMG_TRACK& track, const TRACK_VERIFY_RESULT& result) {
  DetectorFixedCheck check;
  const int count = source.count;
  if (source.frames == nullptr || source.median == nullptr || source.spread == nullptr || count < 3) return check;
  std::vector<FrameAlignment> alignments;
  for (int k = 0; k < count; ++k) {
    alignments.push_back(reference.GetFrameAlignment(k));
    if (!alignments.back().known) return check;
  }
  // The track's path: its position at the first frame's mid-time moved by its search motion.
  const double vx = FixedVelocity(track.xRateStart, track.xRateEnd), vy = FixedVelocity(track.yRateStart, track.yRateEnd);
  const double t0 = FrameMidTime(source.frames[0]);
  std::vector<double> tx, ty, dx(static_cast<size_t>(count)), dy(static_cast<size_t>(count));
  double px = 0, py = 0;
  for (int k = 0; k < count; ++k) {
    const double dt = FrameMidTime(source.frames[k]) - t0;
    tx.push_back(track.x + vx * dt);
    ty.push_back(track.y + vy * dt);
    double x = 0, y = 0;
    AlignedToDetector(alignments[static_cast<size_t>(k)], source.width, source.height, tx.back(), ty.back(), &x, &y);
    px += x / count;
    py += y / count;
  }
  // The path of the detector point nearest the track's, and how far the two part.
  const auto pathOf = [&](double x, double y, std::vector<double>* xs, std::vector<double>* ys) {
    for (int k = 0; k < count; ++k) {
      const size_t i = static_cast<size_t>(k);
      DetectorToAligned(alignments[i], source.width, source.height, x, y, &(*xs)[i], &(*ys)[i]);
    }
  };
  pathOf(px, py, &dx, &dy);
  for (size_t i = 0; i < dx.size(); ++i) {
    check.driftPixels = std::max(check.driftPixels, std::hypot(dx[i] - dx[0], dy[i] - dy[0]));
    check.departurePixels = std::max(check.departurePixels, std::hypot(dx[i] - tx[i], dy[i] - ty[i]));
  }
  const double scale = source.pixelScale;
  const double fwhm = scale > 0 && result.fwhmMid > 0 ? result.fwhmMid / scale : kFixedDefaultFwhm;
  check.widthPixels = std::max(kFixedMinWidth, fwhm);
  check.applies = check.driftPixels >= kFixedDriftWidths * check.widthPixels;
  if (!check.applies) return check;
  // The detector point's path is no straight line where the drift wanders: a straight track
  // follows it no closer than that.
  double meanT = 0, meanX = 0, meanY = 0;
  std::vector<double> times;
  for (int k = 0; k < count; ++k) {
    times.push_back(FrameMidTime(source.frames[k]) - t0);
    meanT += times.back() / count;
    meanX += dx[static_cast<size_t>(k)] / count;
    meanY += dy[static_cast<size_t>(k)] / count;
  }
  double stt = 0, stx = 0, sty = 0;
  for (size_t i = 0; i < times.size(); ++i) {
    stt += (times[i] - meanT) * (times[i] - meanT);
    stx += (times[i] - meanT) * (dx[i] - meanX);
    sty += (times[i] - meanT) * (dy[i] - meanY);
  }
  for (size_t i = 0; i < times.size(); ++i) {
    const double lx = meanX + (stt > 0 ? stx / stt : 0) * (times[i] - meanT);
    const double ly = meanY + (stt > 0 ? sty / stt : 0) * (times[i] - meanT);
    check.wanderPixels = std::max(check.wanderPixels, std::hypot(dx[i] - lx, dy[i] - ly));
  }
  // The light along the track's motion, and along the paths of the detector points within a
  // pixel of the nearest one (the best of them).
  check.trackSignal = PathSignal(source, tx, ty);
  std::vector<double> bx(dx.size()), by(dy.size());
  check.detectorSignal = -1e300;
  for (int oy = -1; oy <= 1; ++oy) {
    for (int ox = -1; ox <= 1; ++ox) {
      pathOf(px + ox, py + oy, &bx, &by);
      const double detector = PathSignal(source, bx, by);
      if (detector > check.detectorSignal) {
        check.detectorSignal = detector;
        check.detectorX = px + ox;
        check.detectorY = py + oy;
      }
    }
  }
  const bool close = check.departurePixels <= check.widthPixels + check.wanderPixels;
  const bool held = check.trackSignal >= kFixedMinSignal && check.detectorSignal >= kFixedSignalShare * check.trackSignal;
  check.fixedOnDetector = close || held;
  return check;
}
