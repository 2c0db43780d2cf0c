// The initial-TLE range search loop.
#include "satellites/multi_range_search.h"

#include <algorithm>
#include <vector>

#include "core/status_log.h"
#include "satellites/iod_observations.h"

// Builds the observation set once and tests each trial range against that same set, passing only
// successful trials to the deliver callback. A failed trial is skipped and the loop goes on.
void RunMultiRangeSearch(std::string_view reportText, const RangeSearchPair& pair, double minRange, double maxRange,
                         double step, const MultiRangeSearchCalls& calls) {
  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  std::string error;
  if (!ObservationsWithSites(reportText, observations, sites, &error)) {
    AddStatusString(error);
    return;
  }
  TLE_FIT_OBS_SET set;
  if (!BuildTLEFitObsSet(observations, set)) return;
  // Raised before the loop because a zero or negative step would never carry range past maxRange.
  step = std::max(step, kMinRangeSearchStep);
  if (maxRange < minRange) return;
  for (double range = minRange; range <= maxRange; range += step) {
    if (calls.stop && calls.stop()) return;
    RangeTrialResult result;
    if (calls.evaluate && calls.evaluate(pair, range, set, &result) && calls.deliver) calls.deliver(range, result);
  }
}
