// Making the data points of photometry sets.
#include "lightcurve/photometry_entry_make.h"

#include <cmath>
#include <cstdio>

#include "core/file_utils.h"
#include "core/mid_exposure.h"
#include "core/time_utils.h"

// Without an observation the point is returned blank, all zero but its layout version. With an
// observation but no observatory, the measured values are filled in while jd and unixTime stay 0
// and dateText stays empty.
PhotometryEntryPtr MakePhotometryEntry(const OBSERVATORY_INFO* observatory, const char* band,
                                       const OBSERVATION_ENTRY* observation) {
  PhotometryEntryPtr entry = NewPhotometryEntry();
  if (observation == nullptr) return entry;
  // The point needs its own copy because PhotometryEntryDeleter frees it together with the point.
  entry->observation = NewObservationCopy(*observation);
  const OBSERVATION_ENTRY& o = *observation;
  if (observatory != nullptr) {
    const MID_EXPOSURE_RULE rule = MidExposureRuleOf(*observatory, observatory->date_obs_reference);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    double fraction = 0;
    MidTimeToCalendar(rule, &year, &month, &day, &hour, &minute, o.timeFirst, o.timeLast, o.exposureFirst,
                      o.exposureLast, &second, &fraction);
    const double seconds = second + fraction;
    // The date keeps the fractional seconds, while dateText shows them to one decimal: 12 + 0.34
    // is stored as 12.34 and shown as 12.3.
    CalendarToJD(year, month, day, hour, minute, &entry->jd, seconds);
    JDToUnixTime(&entry->unixTime, entry->jd);
    std::snprintf(entry->dateText, sizeof entry->dateText, "%i-%02i-%02i %02i:%02i:%04.1fZ", year, month, day, hour,
                  minute, seconds);
  }
  entry->expFrame = o.exposureFirst;
  // Frame numbers are inclusive, so frames 5 to 8 make 4 exposures; at 30 seconds each, expTotal
  // is 120.
  entry->numCombined = o.frameLast - o.frameFirst + 1;
  entry->expTotal = entry->numCombined * entry->expFrame;
  entry->magMeasured = o.mag;
  entry->magUncertainty = o.rmsMag;
  entry->raDeg = o.ra;
  entry->decDeg = o.dec;
  CopyTextBounded(entry->raText, o.raText, static_cast<int>(sizeof entry->raText));
  CopyTextBounded(entry->decText, o.decText, static_cast<int>(sizeof entry->decText));
  CopyTextBounded(entry->band, band != nullptr ? band : "", static_cast<int>(sizeof entry->band));
  return entry;
}

PhotometryEntryPtr CopyPhotometryEntry(const PHOTOMETRY_ENTRY& entry) {
  PhotometryEntryPtr copy(new PHOTOMETRY_ENTRY(entry));
  // The memberwise copy above also duplicated the observation pointer. It must be replaced, or
  // both deleters would free the same observation.
  copy->observation = entry.observation != nullptr ? NewObservationCopy(*entry.observation) : nullptr;
  return copy;
}
