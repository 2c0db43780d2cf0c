// Choosing the reference observation of a listed entry.
#include "reports/reference_observation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Finds a companion of the same track by sorting the other entries by their gap in mid-time and
// walking outward while both limits hold. The returned pointer refers to an entry of the list and
// is valid only as long as that entry exists.
double ReferenceMidTime(const OBSERVATION_ENTRY& e) { return (e.timeFirst + e.timeLast) / 2.0; }

struct ReferenceCandidate {
  const OBSERVATION_ENTRY* entry;
  double dt;
  double pixels;
};

}  // namespace

const OBSERVATION_ENTRY* FindReferenceObservation(const ObservationList& list, const OBSERVATION_ENTRY& entry) {
  if (entry.trkSub[0] == '\0') return nullptr;
  std::vector<ReferenceCandidate> candidates;
  for (const ObservationPtr& other : list) {
    if (other.get() == &entry || std::strncmp(other->trkSub, entry.trkSub, kObsTextSize) != 0) continue;
    candidates.push_back({other.get(), std::fabs(ReferenceMidTime(*other) - ReferenceMidTime(entry)),
                          std::hypot(other->x - entry.x, other->y - entry.y)});
  }
  if (candidates.empty()) return nullptr;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ReferenceCandidate& a, const ReferenceCandidate& b) { return a.dt < b.dt; });
  const ReferenceCandidate* chosen = &candidates.front();
  for (const ReferenceCandidate& c : candidates) {
    // With gaps of 30, 60 and 90 s at 10, 40 and 70 px, the third ends the walk and the second is
    // chosen; later entries are not considered, even within the limits.
    if (c.pixels >= kReferenceMaxPixels || c.dt >= kReferenceMaxSeconds) break;
    chosen = &c;
  }
  return chosen->entry;
}
