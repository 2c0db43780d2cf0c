// The quality analysis's summary of residuals and its grading of the observation list: each
// observation takes the grade of its track's largest own residual, given enough other rows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "reports/observation_entry.h"
#include "reports/residual_entry.h"

struct RESIDUAL_STATISTICS {
  double minimum = 0;
  double maximum = 0;
  double average = 0;
  // The value at position floor(n/2) of the values in ascending order: for an even count the upper
  // of the two middle values.
  double median = 0;
};

// Over the rows' max residuals; all 0 without rows.
RESIDUAL_STATISTICS ComputeResidualStatistics(std::span<const RESIDUAL_ENTRY* const> rows);

// The grade bit (OBS_FLAG_QUALITY_*) of a track from all rows: with more than two rows of other
// observations, bad above 1.5", medium from 1.0", good below; no grade without an own row or with
// two other rows or fewer.
int16_t QualityGradeOfTrack(const std::vector<RESIDUAL_ENTRY>& rows, const char* trkSub);
// Clears the four grade bits of every entry and sets its track's grade; other bits stay.
void GradeObservations(ObservationList& entries, const std::vector<RESIDUAL_ENTRY>& rows);
