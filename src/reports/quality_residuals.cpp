// Choosing and writing the residual rows of one analysed track.
#include "reports/quality_residuals.h"

#include <algorithm>

#include "reports/residual_entry.h"

namespace {

// Picks the residual rows of one track as indices into the time-sorted records, then turns them
// into text lines. Selecting sorts the caller's records in place, so formatting must get those
// same records in the same order; sorting or changing them in between would make the indices point
// at other rows.
std::string QualityResidualLine(bool self, const FINDORB_RESIDUAL_LINE& r, const std::string& trackId) {
  return FormatResidualEntryLine(
      MakeResidualEntry(self, trackId, r.date_text, r.ra, r.dec, r.ra_residual, r.dec_residual, r.station));
}

}  // namespace

QUALITY_RESIDUAL_ROWS SelectQualityResiduals(ResidualLines& records, int64_t t0, int64_t t1,
                                             const std::string& station) {
  std::stable_sort(records.begin(), records.end(),
                   [](const FINDORB_RESIDUAL_LINE& a, const FINDORB_RESIDUAL_LINE& b) { return a.time < b.time; });
  const int64_t trackStart = t0 - kQualityTrackMargin;
  const int64_t trackEnd = t1 + kQualityTrackMargin;
  // With t1 = 10000, a row of the station at 13600 is still an own row, while one at 13601 goes to
  // the other rows.
  const auto isOwn = [&](const FINDORB_RESIDUAL_LINE& r) {
    return r.time >= trackStart && r.time <= trackEnd && station == r.station;
  };
  QUALITY_RESIDUAL_ROWS rows;
  for (size_t i = 0; i < records.size(); ++i) {
    const FINDORB_RESIDUAL_LINE& r = records[i];
    if (r.time < t0 - kQualityNearSpan || r.time > t1 + kQualityNearSpan) continue;
    (isOwn(r) ? rows.own : rows.other).push_back(i);
  }
  // With 25 near rows the result stands; with 24 the search below replaces them, and the own rows
  // stay as found.
  if (rows.other.size() > kQualityFewOtherRows) return rows;

  // Too few near the track: the nearest rows on both sides, without the 30-day limit.
  rows.other.clear();
  std::vector<size_t> before;
  // Walking back from the latest record keeps the 50 nearest before the track. The test precedes
  // the decrement, so the body never sees a wrapped index.
  for (size_t i = records.size(); i-- > 0 && before.size() < kQualityRowsPerSide;) {
    if (records[i].time < trackStart) before.push_back(i);
  }
  std::reverse(before.begin(), before.end());
  rows.other = before;
  size_t after = 0;
  for (size_t i = 0; i < records.size() && after < kQualityRowsPerSide; ++i) {
    if (records[i].time > trackEnd) {
      rows.other.push_back(i);
      ++after;
    }
  }
  return rows;
}

std::string FormatQualityResidualRows(const ResidualLines& records, const QUALITY_RESIDUAL_ROWS& rows,
                                      const std::string& trackId) {
  std::string out;
  for (const size_t i : rows.own) out += QualityResidualLine(true, records[i], trackId);
  for (const size_t i : rows.other) out += QualityResidualLine(false, records[i], trackId);
  return out;
}
