// The light-curve window's build parameters and extents: what the photometry sets read when they
// build the plotted points, and what they record about the points built.
#pragma once

#include <cstdint>
#include <string>

#include "lightcurve/lc_point.h"
#include "lightcurve/photometry_set.h"

class CFourierSeries;

// Bits of PHOTOMETRY_PARAM::subtractFlags.
constexpr int32_t kSubtractModelMag1 = 1;
constexpr int32_t kSubtractModelMag2 = 2;

struct PHOTOMETRY_PARAM {
  const CFourierSeries* modelFit = nullptr;  // the period tools' fitted model over phase; not owned
  double modelEpoch = 0;                     // days; with period and shift the phase of a time
  double modelPeriod = 0;                    // days
  double modelShift = 0;                     // days
  int32_t modelSlot = 0;                     // 1 or 2: which model magnitude ComputeDualPeriodCurves fills
  int32_t subtractFlags = 0;                 // kSubtractModelMag1 | kSubtractModelMag2
  // The extreme points of the last list measured; they point into that list while it is unchanged.
  const LC_POINT* leastTime = nullptr;
  const LC_POINT* leastMagnitude = nullptr;
  const LC_POINT* greatestTime = nullptr;
  const LC_POINT* greatestMagnitude = nullptr;
  std::string band;                          // the first non-empty band of the built points
  double referenceMeasured = 0;              // magMeasured of the earliest point of all sets
  double referenceAbsolute = 0;              // magAbsolute of the same point
  double midMagnitude = 0;                   // (least + greatest magnitude) / 2
  uint8_t reduced = 0;                       // 1: plot reduced magnitudes
  uint8_t singleBand = 0;                    // 1 while every built point had the same band
  uint8_t referenceValid = 0;                // 1 once the reference magnitudes were set
  uint8_t allSets = 0;                       // bit 0: every set, not only the marked ones
  uint8_t useLtc = 0;                        // 0: times are jd; 1: jdLtc
  // Cleaning of the built list, copied from the light-curve data settings.
  uint8_t excludeOutliers = 0;
  uint8_t combineSamples = 0;
  double outlierFactor = 3.0;
  double maxTimeDiffMinutes = 8.0;
  int32_t samplesToCombine = 3;
};

// A set takes part in the plot when it has points and is marked or every set is asked for.
inline bool IsSetIncluded(const PHOTOMETRY_SET& set, const PHOTOMETRY_PARAM& param) {
  return !set.entries.empty() && (set.mark != 0 || (param.allSets & 1) != 0);
}
