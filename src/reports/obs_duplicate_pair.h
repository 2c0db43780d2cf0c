// OBS_DUPLICATE_PAIR and the search for observations of the list that lie close together in time
// and on the sky (the same measurement added twice).
#pragma once

#include <vector>

#include "reports/observation_entry.h"

struct OBS_DUPLICATE_PAIR {
  const OBSERVATION_ENTRY* first = nullptr;   // the entry whose scan found the pair (not owned)
  const OBSERVATION_ENTRY* second = nullptr;  // the other entry (not owned)
  double timeDifference = 0;                  // absolute difference of the mid-times, seconds
  double distance = 0;                        // separation of the positions, arcseconds
};

// An entry's mid-time for the search: the mean of its two frame times.
double DuplicateMidTime(const OBSERVATION_ENTRY& entry);

// Every pair (A, B) of distinct entries, in list order of A then B, whose mid-times differ by no
// more than maxTimeDifference seconds and whose positions lie within maxDistance arcseconds. An
// entry that already belongs to a pair is never taken as B again, so each unordered pair is kept
// once and three equal entries P, Q, R give (P, Q) and (P, R).
std::vector<OBS_DUPLICATE_PAIR> FindDuplicatePairs(const ObservationList& list, double maxTimeDifference,
                                                   double maxDistance);
