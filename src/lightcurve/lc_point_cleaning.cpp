// Outlier exclusion and sample combining of light-curve points.
#include "lightcurve/lc_point_cleaning.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

// Thins a point list in two independent ways, both changing the caller's list in place.
// ExcludeOutliers sorts by magnitude and drops what lies beyond the quartile fences;
// CombineSamples groups by curve, sorts by time and replaces runs of points by their means. Either
// one leaves the list in its own order, so code that needs time order must not rely on the order
// it passed in.
void ExcludeOutliers(LcPointList* points, double factor) {
  const size_t n = points->size();
  if (n < 5) return;
  std::stable_sort(points->begin(), points->end(),
                   [](const LC_POINT& a, const LC_POINT& b) { return a.magnitude < b.magnitude; });
  const double q1 = (*points)[n / 4].magnitude;
  const double q3 = (*points)[(3 * n) / 4].magnitude;
  const double d = factor * (q3 - q1);
  const double high = q3 + d;
  const double low = q1 - d;
  std::erase_if(*points, [&](const LC_POINT& p) { return p.magnitude > high || p.magnitude < low; });
}

namespace {

// The run must not be empty: its size is the divisor and its last point supplies the set.
LC_POINT MeanOfRun(const std::vector<LC_POINT*>& run) {
  LC_POINT mean;
  double curveKeys = 0;
  for (const LC_POINT* p : run) {
    mean.time += p->time;
    mean.magnitude += p->magnitude;
    mean.magError += p->magError;
    mean.phaseAngle += p->phaseAngle;
    mean.aux += p->aux;
    curveKeys += p->curveKey;
    mean.entries.insert(mean.entries.end(), p->entries.begin(), p->entries.end());
  }
  const double count = static_cast<double>(run.size());
  mean.time /= count;
  mean.magnitude /= count;
  mean.magError /= count;
  mean.phaseAngle /= count;
  mean.aux /= count;
  mean.curveKey = static_cast<int32_t>(curveKeys / count);
  mean.selected = 0;
  mean.set = run.back()->set;
  return mean;
}

}  // namespace

void CombineSamples(LcPointList* points, int32_t samples, double maxMinutes) {
  std::map<int32_t, std::vector<LC_POINT*>> groups;
  // The groups hold pointers into the caller's list, which therefore stays unchanged until the
  // combined list replaces it.
  for (LC_POINT& p : *points) groups[p.curveKey].push_back(&p);
  LcPointList combined;
  for (auto& [key, group] : groups) {
    std::stable_sort(group.begin(), group.end(), [](const LC_POINT* a, const LC_POINT* b) { return a->time < b->time; });
    std::vector<LC_POINT*> run;
    for (LC_POINT* p : group) {
      if (!run.empty()) {
        // The gap is measured from the previous point, not from the start of the run. With a limit
        // of 5 minutes, points at 0, 4 and 8 minutes stay in one run.
        const bool gap = (p->time - run.back()->time) * 1440.0 > maxMinutes;
        const bool full = samples >= 0 && static_cast<int64_t>(run.size()) >= samples;
        if (gap || full) {
          combined.push_back(MeanOfRun(run));
          run.clear();
        }
      }
      run.push_back(p);
    }
    if (!run.empty()) combined.push_back(MeanOfRun(run));
  }
  *points = std::move(combined);
}
