// Ordering observations by track and measuring each magnitude against its track's median.
#include "reports/obs_track_order.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "image/value_list_stats.h"

namespace {

struct TrackRun {
  size_t first;
  size_t count;
};

// Runs of equal keys in a list sorted by key.
std::vector<TrackRun> FindTrackRuns(const std::vector<std::string>& keys) {
  // A key is compared with the first key of the last run, so a run ends at the first different
  // key. Keys A, A, B give {0, 2} and {2, 1}; an empty list gives no runs.
  std::vector<TrackRun> runs;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (runs.empty() || keys[i] != keys[runs.back().first]) {
      runs.push_back({i, 1});
    } else {
      ++runs.back().count;
    }
  }
  return runs;
}

void SetMagnitudeDeviations(ObservationList& list, const TrackRun& run) {
  ValueList mags;
  for (size_t i = run.first; i < run.first + run.count; ++i) mags.push_back(list[i]->mag);
  double median = 0;
  ListMedian(mags, &median);
  for (size_t i = run.first; i < run.first + run.count; ++i) {
    list[i]->magDeviation = std::fabs(median - list[i]->mag);
  }
}

}  // namespace

std::string ObservationTrackKey(const OBSERVATION_ENTRY& entry) {
  return std::string(entry.trkSub) + entry.provID + entry.permID;
}

void OrderObservationsByTrack(ObservationList& list) {
  std::stable_sort(list.begin(), list.end(), [](const ObservationPtr& a, const ObservationPtr& b) {
    // The key decides first, which makes the entries of a track adjacent as FindTrackRuns needs;
    // time only orders entries within one track.
    const int byKey = ObservationTrackKey(*a).compare(ObservationTrackKey(*b));
    if (byKey != 0) return byKey < 0;
    return a->timeFirst < b->timeFirst;
  });
  std::vector<std::string> keys;
  keys.reserve(list.size());
  for (const auto& entry : list) keys.push_back(ObservationTrackKey(*entry));

  std::vector<TrackRun> runs = FindTrackRuns(keys);
  // After the first sort the entry at run.first is the earliest of its track. With track A
  // starting at 50 and B at 20, B's run moves to the front while list itself stays unchanged, so
  // the run indexes remain valid.
  std::stable_sort(runs.begin(), runs.end(), [&](const TrackRun& a, const TrackRun& b) {
    return list[a.first]->timeFirst < list[b.first]->timeFirst;
  });
  ObservationList ordered;
  ordered.reserve(list.size());
  for (const TrackRun& run : runs) {
    // Must come before the moves below, which leave null pointers in this run's part of list.
    SetMagnitudeDeviations(list, run);
    for (size_t i = run.first; i < run.first + run.count; ++i) ordered.push_back(std::move(list[i]));
  }
  list = std::move(ordered);
}
