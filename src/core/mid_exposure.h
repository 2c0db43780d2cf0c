// Moving FITS time stamps to mid-exposure by the observatory's time reference and offset.
// Times are UNIX seconds (double, UTC); exposures are seconds.
#pragma once

#include <functional>

// The observatory profile's settings for time stamps, with the time reference that is in effect:
// the controller uses 1 (middle) while the image list holds a stacked image, otherwise the
// profile's own date_obs_reference.
struct MID_EXPOSURE_RULE {
  int time_reference = 0;  // what a time stamp marks: 0 beginning, 1 middle, 2 end of exposure
  bool enable_date_obs_offset = false;
  double date_obs_offset = 0.0;  // seconds added to every mid-exposure time when enabled
  int date_obs_precision = 0;    // 0, 1 or 2: how finely report dates are written
};

// Reads the time stamp and exposure of image `index` of a list; false when the index is outside
// the list or the image's header lacks a time or an exposure.
using ImageTimeReader = std::function<bool(int index, double* timeStamp, double* exposure)>;

// Moves *t by half the exposure by the time reference, then adds the offset when enabled.
void ToMidExposure(double* t, const MID_EXPOSURE_RULE& rule, double exposure);
// Mid time of two frames: each time stamp moved by its own exposure, their mean, then the
// offset. A single frame passes its time and exposure twice.
void MidTimeOfPair(const MID_EXPOSURE_RULE& rule, double* t, double start1, double start2,
                   double exposure1, double exposure2);
// Mid-exposure time of image `index`; an unreadable image starts from time 0 and exposure 0 (the
// offset is still added), so callers test the result for 0.
double GetImageMidExposureTime(const ImageTimeReader& readTimeAndExposure,
                               const MID_EXPOSURE_RULE& rule, int index, double* t);
// MidTimeOfPair split into the UTC calendar parts of its whole seconds and the fraction.
void MidTimeToCalendar(const MID_EXPOSURE_RULE& rule, int* year, int* month, int* day, int* hour,
                       int* minute, double start1, double start2, double exposure1,
                       double exposure2, int* second, double* fraction);
