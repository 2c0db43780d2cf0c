// Counting the injected test targets that a tracker run found.
#include "tracking/injection_stats.h"

#include <cmath>

#include "image/img_data.h"

namespace {

// Estimates how well a run recovered its injected targets by laying out the same grid again.
// ComputeInjectionStats gets the motion rates, centres the grid, shifts it to the first image's
// time and asks NearestTrackConfidence about each grid point. The tallies become percentages at
// the end, so a failure on the way leaves the zeroed result.
constexpr double kInjectionMatchRadius = 5.0;

// Rates are seconds per pixel, so time is divided by rate: -1800 s at 60 s per pixel is -30
// pixels. A zero rate means no movement and must not reach the division.
double InjectionDisplacement(double dt, double rate) { return rate == 0 ? 0.0 : dt / rate; }

}  // namespace

int NearestTrackConfidence(const TrackList& tracks, double x, double y) {
  double best = 1e9;
  const IMG_TRACK* nearest = nullptr;
  for (const auto& track : tracks) {
    if (!track) continue;
    const double d = std::hypot(track->x - x, track->y - y);
    if (d < best) {
      best = d;
      nearest = track.get();
    }
  }
  // The limit is inclusive: a track exactly 5 pixels away still matches.
  if (nearest == nullptr || best > kInjectionMatchRadius) return -1;
  return nearest->confidence;
}

bool ComputeInjectionStats(const std::vector<CImgData*>& images, const TrackList& tracks,
                           const TEST_TARGET_SETTINGS& s, INJECTION_STATS& stats, const TargetStatusFn& status) {
  stats = INJECTION_STATS{};
  if (images.empty() || images.front() == nullptr || images.back() == nullptr) return false;
  const CImgData& reference = *images.front();
  const double t0 = reference.GetObsTime();
  const double tmid = (t0 + images.back()->GetObsTime()) / 2;
  double rx = 0, ry = 0;
  if (!GetTestTargetRates(images, s, &rx, &ry, status)) return false;
  const double w = reference.GetWidth(), h = reference.GetHeight();
  const double cx = w / 2 + s.Pct_Offset_X / 100 * (w / 2);
  const double cy = h / 2 + s.Pct_Offset_Y / 100 * (h / 2);
  // Half the grid's extent is taken off the centre: 3 targets spaced 100 apart start at cx - 100
  // and end at cx + 100.
  const double gx = cx - (s.Num_Tgts_X - 1) * static_cast<double>(s.Spacing_X) / 2;
  const double gy = cy - (s.Num_Tgts_Y - 1) * static_cast<double>(s.Spacing_Y) / 2;
  const double dx = InjectionDisplacement(t0 - tmid, rx);
  const double dy = InjectionDisplacement(t0 - tmid, ry);
  double counts[5] = {};  // not found, none, low, medium, high
  double targets = 0;
  for (int j = 0; j < s.Num_Tgts_Y; ++j) {
    for (int i = 0; i < s.Num_Tgts_X; ++i) {
      targets += 1;
      const int confidence = NearestTrackConfidence(tracks, gx + i * s.Spacing_X + dx, gy + j * s.Spacing_Y + dy);
      // This check also keeps the confidence a valid index into counts.
      if (confidence < 0 || confidence > 4) {
        counts[0] += 1;
      } else {
        counts[confidence <= 1 ? 1 : confidence] += 1;
      }
    }
  }
  if (targets <= 0) return false;
  stats.notFound = counts[0] / targets * 100;
  stats.none = counts[1] / targets * 100;
  stats.low = counts[2] / targets * 100;
  stats.medium = counts[3] / targets * 100;
  stats.high = counts[4] / targets * 100;
  return true;
}
