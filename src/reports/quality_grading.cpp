// Residual statistics and the grading of the observation list.
#include "reports/quality_grading.h"

#include <algorithm>
#include <cstring>

namespace {

// Summarises residuals and turns each track's residuals into one quality flag on its observations.
// GradeObservations asks QualityGradeOfTrack about each entry; the grade rests on the largest
// residual among the track's own rows and needs at least three rows from others.
constexpr int16_t kQualityGradeBits =
    OBS_FLAG_QUALITY_GOOD | OBS_FLAG_QUALITY_MEDIUM | OBS_FLAG_QUALITY_BAD | OBS_FLAG_QUALITY_NONE;
constexpr double kQualityBadAbove = 1.5;
constexpr double kQualityMediumFrom = 1.0;
constexpr int kQualityOtherRowsNeeded = 3;

}  // namespace

RESIDUAL_STATISTICS ComputeResidualStatistics(std::span<const RESIDUAL_ENTRY* const> rows) {
  RESIDUAL_STATISTICS stats;
  if (rows.empty()) return stats;
  std::vector<double> values;
  values.reserve(rows.size());
  double sum = 0;
  for (const RESIDUAL_ENTRY* row : rows) {
    values.push_back(row->maxResidual);
    sum += row->maxResidual;
  }
  std::sort(values.begin(), values.end());
  stats.minimum = values.front();
  stats.maximum = std::max(0.0, values.back());
  stats.average = sum / static_cast<double>(values.size());
  // For an even count this is the upper middle value: 0.2, 0.4, 0.8 and 1.0 give 0.8.
  stats.median = values[values.size() / 2];
  return stats;
}

int16_t QualityGradeOfTrack(const std::vector<RESIDUAL_ENTRY>& rows, const char* trkSub) {
  // Stays -1 when the track has no own row, which leads to the NONE grade.
  double ownMax = -1;
  int others = 0;
  for (const RESIDUAL_ENTRY& row : rows) {
    if (std::strcmp(row.trackId, trkSub) != 0) continue;
    if (row.self) {
      ownMax = std::max(ownMax, row.maxResidual);
    } else {
      ++others;
    }
  }
  if (others < kQualityOtherRowsNeeded) return OBS_FLAG_QUALITY_NONE;
  // With enough other rows, 1.6 is bad, 1.5 and 1.0 are medium and 0.9 is good.
  if (ownMax > kQualityBadAbove) return OBS_FLAG_QUALITY_BAD;
  if (ownMax >= kQualityMediumFrom) return OBS_FLAG_QUALITY_MEDIUM;
  if (ownMax >= 0) return OBS_FLAG_QUALITY_GOOD;
  return OBS_FLAG_QUALITY_NONE;
}

void GradeObservations(ObservationList& entries, const std::vector<RESIDUAL_ENTRY>& rows) {
  for (const ObservationPtr& entry : entries) {
    // The extra byte guarantees a terminating zero even when trkSub fills its whole field.
    char trkSub[sizeof entry->trkSub + 1] = {};
    std::memcpy(trkSub, entry->trkSub, sizeof entry->trkSub);
    const int16_t grade = QualityGradeOfTrack(rows, trkSub);
    // The old grade is cleared first so that regrading leaves a single grade; the other flags are
    // kept.
    entry->flags = static_cast<int16_t>((entry->flags & ~kQualityGradeBits) | grade);
  }
}
