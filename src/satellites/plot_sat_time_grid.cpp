// Time points of the satellite viewer's queries.
#include "satellites/plot_sat_time_grid.h"

#include <cmath>

namespace {

constexpr int kThreeDayLength = 4320;
constexpr int kHeatmapPoints = 600;
constexpr double kDaySeconds = 86400.0;

}  // namespace

void FillTLETimePoints(ARTSAT_QUERY* query, double reference, int orbitLength, int stepMinutes) {
  // The day count stretches both the span and the step, so a three-day grid has about as many
  // points as a one-day grid with the same stepMinutes.
  const int days = orbitLength == kThreeDayLength ? 3 : 1;
  const int minutes = stepMinutes > 0 ? stepMinutes : 1;
  const double end = reference + kDaySeconds * days;
  const double step = minutes * 60.0 * days;
  query->timePoints.clear();
  // Counted from the start rather than summed, so that long grids carry no rounding drift.
  for (int i = 0;; ++i) {
    const double t = reference - 3600.0 + i * step;
    query->timePoints.push_back(t);
    // The test follows the push, so the last point lies past the end. With a whole-second
    // reference and 1-minute steps, i = 1500 falls exactly on the end and i = 1501 closes the
    // grid, giving 1502 points.
    if (t > end) break;
  }
  query->pointCount = static_cast<int32_t>(query->timePoints.size());
  query->referenceTime = reference;
  query->orbitLength = orbitLength;
  query->referenceIndex = -1;
  double best = 0;
  for (int32_t i = 0; i < query->pointCount; ++i) {
    const double d = std::fabs(query->timePoints[static_cast<size_t>(i)] - reference);
    // An index of -1 accepts the first point before best has a meaning. With 7-minute steps,
    // points 8 and 9 lie at -240 s and +180 s, so the index becomes 9.
    if (query->referenceIndex < 0 || d < best) {
      best = d;
      query->referenceIndex = i;
    }
  }
}

void FillHeatmapTimePoints(ARTSAT_QUERY* query, double reference) {
  query->timePoints.resize(kHeatmapPoints);
  // Dividing by 599 intervals rather than 600 puts the last point exactly one day after the
  // reference, with about 144.24 s between points.
  for (int i = 0; i < kHeatmapPoints; ++i)
    query->timePoints[static_cast<size_t>(i)] = reference + i * kDaySeconds / (kHeatmapPoints - 1);
  query->pointCount = kHeatmapPoints;
  query->referenceTime = reference;
}
