// The sets table's summary of a set.
#include "lightcurve/photometry_set_summary.h"

#include <vector>

#include "core/file_utils.h"
#include "core/sexagesimal.h"
#include "core/time_utils.h"
#include "image/value_list_stats.h"

// Only the two end points are read, so the result depends on list order, and the function must run
// again after points are added, removed or reordered.
void UpdateSetSummary(PHOTOMETRY_SET& set) {
  // This tests the block itself and not hasMetadata, so a set flagged as having none is still
  // updated.
  if (!set.metadata) return;
  ALCDEF_METADATA& m = *set.metadata;
  // front() and back() below need at least one point.
  if (set.entries.empty()) {
    m.sessionJd = 0;
    m.sessionYear = m.sessionMonth = m.sessionDay = 0;
    m.sessionHour = m.sessionMinute = m.sessionSecond = 0;
    CopyTextBounded(m.objectRa, "---", static_cast<int>(sizeof m.objectRa));
    CopyTextBounded(m.objectDec, "---", static_cast<int>(sizeof m.objectDec));
    return;
  }
  const PHOTOMETRY_ENTRY& first = *set.entries.front();
  const PHOTOMETRY_ENTRY& last = *set.entries.back();
  // The mean goes into sessionJd first because JDToCalendar reads it from there.
  UnixTimeToJD(&m.sessionJd, (first.unixTime + last.unixTime) / 2);
  double second = 0;
  JDToCalendar(&m.sessionYear, &m.sessionMonth, &m.sessionDay, &m.sessionHour, &m.sessionMinute, &second, m.sessionJd);
  // Truncated, not rounded: 59.9 seconds are stored as 59.
  m.sessionSecond = static_cast<int32_t>(second);

  char text[kRADecTextSize];
  FormatRADec(text, true, false, true, false, (first.raDeg + last.raDeg) / 2);
  CopyTextBounded(m.objectRa, text, static_cast<int>(sizeof m.objectRa));
  FormatRADec(text, false, false, true, false, (first.decDeg + last.decDeg) / 2);
  // Cutting at index 6 turns "+12 34 56" into "+12 34".
  text[6] = '\0';  // sign, degrees, blank and whole minutes
  CopyTextBounded(m.objectDec, text, static_cast<int>(sizeof m.objectDec));

  // The means are stored even when a point lacks the angle, so readers must check the has flags.
  m.phase = (first.phaseAngle + last.phaseAngle) / 2;
  m.hasPhase = first.phaseValid != 0 && last.phaseValid != 0 ? 1 : 0;
  m.pabl = (first.pabl + last.pabl) / 2;
  m.hasPabl = first.pablValid != 0 && last.pablValid != 0 ? 1 : 0;
  m.pabb = (first.pabb + last.pabb) / 2;
  m.hasPabb = first.pabbValid != 0 && last.pabbValid != 0 ? 1 : 0;
}

double ComputeSetMedian(const PHOTOMETRY_SET& set, bool absolute) {
  if (set.entries.empty()) return 0;
  std::vector<double> values;
  values.reserve(set.entries.size());
  // The magnitudes are copied so that the selection works on its own array and the set stays
  // const.
  for (const PhotometryEntryPtr& entry : set.entries) values.push_back(absolute ? entry->magAbsolute : entry->magMeasured);
  const int count = static_cast<int>(values.size());
  // For four values 10, 11, 12 and 13 the index is 2 and the result 12; the two middle values are
  // not averaged.
  return QuickSelectDouble(values.data(), count, count / 2);
}
