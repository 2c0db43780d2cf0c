// The residual rows the quality analysis keeps for one track: the observer's own rows around the
// track and the other observations of the fit nearest to it, as lines of "qa_resids.txt".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "orbits/residual_line.h"

// Seconds around a track that still belong to it, and the span other rows are first taken from.
constexpr int64_t kQualityTrackMargin = 3600;
constexpr int64_t kQualityNearSpan = 2592000;
// With this many other rows or fewer in the near span, the nearest rows on each side are taken.
constexpr size_t kQualityFewOtherRows = 24;
constexpr size_t kQualityRowsPerSide = 50;

// Indices into the records after sorting.
struct QUALITY_RESIDUAL_ROWS {
  std::vector<size_t> own;
  std::vector<size_t> other;
};

// Sorts the records by time (stable) and picks the rows of a track spanning t0..t1 (whole
// seconds): own rows are those of `station` within an hour of the track; other rows are the rest
// within 30 days, or, when those are 24 or fewer, up to 50 rows before the track's hour and up to
// 50 after it, the nearest in time, each group in time order.
QUALITY_RESIDUAL_ROWS SelectQualityResiduals(ResidualLines& records, int64_t t0, int64_t t1,
                                             const std::string& station);
// The lines for "qa_resids.txt": "1,..." for the own rows, then "0,..." for the others, each with
// the track id, date, RA, Dec, both residuals and the station, ended by CR LF.
std::string FormatQualityResidualRows(const ResidualLines& records, const QUALITY_RESIDUAL_ROWS& rows,
                                      const std::string& trackId);
