// The duplicate search over the observation list.
#include "reports/obs_duplicate_pair.h"

#include <cmath>
#include <unordered_set>

#include "core/astro_math.h"

namespace {

// Positions closer than this in both RA and Dec (degrees) count as equal.
constexpr double kObsDuplicateSamePosition = 1e-7;

double ObsDuplicateDistance(const OBSERVATION_ENTRY& a, const OBSERVATION_ENTRY& b) {
  // Matching positions give exactly 0, so they pass even when maxDistance is 0.
  if (std::fabs(a.ra - b.ra) < kObsDuplicateSamePosition && std::fabs(a.dec - b.dec) < kObsDuplicateSamePosition) {
    return 0.0;
  }
  return AngularSeparation(a.ra, a.dec, b.ra, b.dec);
}

}  // namespace

double DuplicateMidTime(const OBSERVATION_ENTRY& entry) { return (entry.timeFirst + entry.timeLast) / 2.0; }

std::vector<OBS_DUPLICATE_PAIR> FindDuplicatePairs(const ObservationList& list, double maxTimeDifference,
                                                   double maxDistance) {
  std::vector<OBS_DUPLICATE_PAIR> pairs;
  std::unordered_set<const OBSERVATION_ENTRY*> paired;
  for (const ObservationPtr& a : list) {
    const double midA = DuplicateMidTime(*a);
    for (const ObservationPtr& b : list) {
      if (b == a) continue;
      const double dt = std::fabs(DuplicateMidTime(*b) - midA);
      if (dt > maxTimeDifference) continue;
      const double d = ObsDuplicateDistance(*a, *b);
      if (d > maxDistance) continue;
      // Only b is tested, so an entry already taken as a partner still scans as a. With mid-times
      // 0, 8 and 16 at one position and a limit of 10, the first scan gives (P, Q), the second
      // skips P and gives (Q, R), and the third finds both others paired.
      if (paired.contains(b.get())) continue;
      // The pair holds plain pointers, so it is usable only while the entries live.
      pairs.push_back({a.get(), b.get(), dt, d});
      paired.insert(a.get());
      paired.insert(b.get());
    }
  }
  return pairs;
}
