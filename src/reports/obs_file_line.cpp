// Searching and thinning lists of observation-file records.
#include "reports/obs_file_line.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSecondsPerYear = 365.25 * 86400.0;
// Records at the end of the list that are never removed.
constexpr size_t kKeptAtEnd = 20;

// |a - b| for two right ascensions, taken the short way round the circle.
double RADifference(double a, double b) {
  const double d = std::fabs(a - b);
  return d > 180.0 ? 360.0 - d : d;
}

// Whether a record at time t is dropped because the records kept before it crowd the four
// windows. keptTimes are in time order.
bool IsCrowded(const std::vector<int64_t>& keptTimes, int64_t t) {
  struct Window {
    int64_t seconds;
    int most;
  };
  static constexpr Window kWindows[] = {{24 * 3600, 6}, {48 * 3600, 10}, {72 * 3600, 12}, {168 * 3600, 14}};
  int counts[4] = {0, 0, 0, 0};
  for (auto it = keptTimes.rbegin(); it != keptTimes.rend(); ++it) {
    const int64_t before = t - *it;
    if (before >= kWindows[3].seconds) break;
    if (before < 0) continue;
    for (int w = 0; w < 4; ++w) {
      if (before < kWindows[w].seconds) ++counts[w];
    }
  }
  for (int w = 0; w < 4; ++w) {
    if (counts[w] > kWindows[w].most) return true;
  }
  return false;
}

}  // namespace

const OBS_FILE_LINE* FindObservationNear(const ObsFileLineList& list, int64_t unixTime, double ra,
                                         double dec) {
  for (const auto& record : list) {
    if (std::llabs(record->unixTime - unixTime) <= 5 && RADifference(record->ra, ra) * 3600.0 <= 10.0 &&
        std::fabs(record->dec - dec) * 3600.0 <= 10.0) {
      return record.get();
    }
  }
  return nullptr;
}

bool TruncateObservationsByAge(ObsFileLineList& list, int64_t referenceTime, double years) {
  if (list.empty()) return true;
  int64_t newest = list.front()->unixTime;
  int64_t oldest = 0;
  for (const auto& record : list) {
    newest = std::max(newest, record->unixTime);
    if (record->unixTime != 0 && (oldest == 0 || record->unixTime < oldest)) oldest = record->unixTime;
  }
  const int64_t reference = referenceTime != 0 ? referenceTime : newest;

  // Age cut among all but the last records.
  const size_t removable = list.size() > kKeptAtEnd ? list.size() - kKeptAtEnd : 0;
  ObsFileLineList kept;
  bool visiting = true;
  for (size_t i = 0; i < list.size(); ++i) {
    const double age = std::fabs(static_cast<double>(list[i]->unixTime - reference));
    if (visiting && age >= years * kSecondsPerYear) {
      if (i < removable) continue;
      visiting = false;
    }
    kept.push_back(std::move(list[i]));
  }
  list = std::move(kept);

  // Density thinning of a long arc.
  if (static_cast<double>(newest - oldest) < 0.5 * kSecondsPerYear || list.size() <= kKeptAtEnd) {
    return true;
  }
  const size_t visited = list.size() - kKeptAtEnd;
  std::vector<int64_t> keptTimes;
  ObsFileLineList thinned;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i < visited) {
      if (IsCrowded(keptTimes, list[i]->unixTime)) continue;
      keptTimes.push_back(list[i]->unixTime);
    }
    thinned.push_back(std::move(list[i]));
  }
  list = std::move(thinned);
  return true;
}
