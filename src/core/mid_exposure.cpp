// Mid-exposure times from time stamps, exposures and the observatory's time reference.
#include "core/mid_exposure.h"

#include <cstdint>

#include "core/time_utils.h"

namespace {

// Reference 0 adds half the exposure, 2 subtracts it, and other values leave the stamp as the
// middle: a stamp of 100 with exposure 30 gives 115, 85 or 100.
double ShiftToMiddle(int timeReference, double start, double exposure) {
  if (timeReference == 0) return start + exposure / 2;
  if (timeReference == 2) return start - exposure / 2;
  return start;
}

double WithOffset(const MID_EXPOSURE_RULE& rule, double t) {
  return rule.enable_date_obs_offset ? t + rule.date_obs_offset : t;
}

}  // namespace

void ToMidExposure(double* t, const MID_EXPOSURE_RULE& rule, double exposure) {
  *t = WithOffset(rule, ShiftToMiddle(rule.time_reference, *t, exposure));
}

void MidTimeOfPair(const MID_EXPOSURE_RULE& rule, double* t, double start1, double start2,
                   double exposure1, double exposure2) {
  // With reference 0, stamps 100 and 200 and exposures 20 and 40 give middles 110 and 220, so a
  // mean of 165; the offset is added once, to the mean.
  const double mid1 = ShiftToMiddle(rule.time_reference, start1, exposure1);
  const double mid2 = ShiftToMiddle(rule.time_reference, start2, exposure2);
  *t = WithOffset(rule, (mid1 + mid2) / 2);
}

double GetImageMidExposureTime(const ImageTimeReader& readTimeAndExposure,
                               const MID_EXPOSURE_RULE& rule, int index, double* t) {
  double timeStamp = 0, exposure = 0;
  // The reader is tested before the call because calling an empty std::function throws. After a
  // failed read both values are reset, as the reader may already have set one.
  if (!readTimeAndExposure || !readTimeAndExposure(index, &timeStamp, &exposure)) {
    timeStamp = 0;
    exposure = 0;
  }
  *t = timeStamp;
  ToMidExposure(t, rule, exposure);
  return *t;
}

void MidTimeToCalendar(const MID_EXPOSURE_RULE& rule, int* year, int* month, int* day, int* hour,
                       int* minute, double start1, double start2, double exposure1,
                       double exposure2, int* second, double* fraction) {
  double t = 0;
  MidTimeOfPair(rule, &t, start1, start2, exposure1, exposure2);
  const int64_t whole = FloorUnixSeconds(t);
  SplitUnixTime(whole, year, month, day, hour, minute, second);
  *fraction = t - static_cast<double>(whole);
  // Written as a negated range test so that a NaN fraction, which fails both comparisons, also
  // becomes 0.
  if (!(*fraction >= 0.0 && *fraction < 1.0)) *fraction = 0.0;
}
