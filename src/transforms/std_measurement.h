// STD_MEASUREMENT, one standard star measured in one image, and the measurement itself: the
// star's standard magnitude in the designated filter against its instrumental magnitude through
// the comparison-star aperture.
#pragma once

#include <cstdint>
#include <optional>

#include "core/observatory_info.h"
#include "image/aperture_settings.h"
#include "image/settings_sky_bkgnd.h"
#include "transforms/std_field_records.h"

class StarCatalog;
struct WCS_SOLUTION;

struct STD_MEASUREMENT {
  double errStd;        // error of stdMag
  double errInst;       // error of instMag: 1 / snr, at most 1
  double adu;           // peak pixel value
  double stdMinusInst;  // stdMag - instMag
  double stdMag;        // standard magnitude in the designated filter; -99 without one
  double instMag;       // -2.5 log10(net flux)
  double snr;
  double date;  // observation time of the image, UTC seconds since 1970
  double ra, dec;
  bool deleteMark;
  int64_t reserved;
  int32_t imageIndex;
  int32_t filter;  // transform filter index
};

// Designated standard filters: U, B, V, R, I, then the Sloan SU, SG, SR, SI, SZ.
constexpr int kDesignatedFilterCount = 10;
// Stars nearer than this to an edge (pixels) are not measured.
constexpr double kStdMeasureEdge = 30;

// What every measurement of one run shares: the geometry and plate solution of image 0 and the
// program's photometry settings.
struct StdMeasureContext {
  int width = 0, height = 0;
  const WCS_SOLUTION* wcs = nullptr;
  double pixelScale = 0;  // arcseconds per pixel of image 0
  APERTURE_SETTINGS aperture{};
  SETTINGS_SKY_BKGND sky{};
  OBSERVATORY_INFO observatory{};
  const StarCatalog* catalog = nullptr;  // for the Sloan magnitudes; may be null
};

// The star's magnitude and error in designated filter d (-99 and -99 when it has none).
void StdMagnitudeForFilter(const StdMeasureContext& context, const STD_FIELD_STAR& star, int d, double* mag,
                           double* err);
// The instrumental magnitude's error of a measurement of that signal-to-noise ratio: 1 / snr,
// and 1 when snr is 1 or less.
double StdInstrumentalError(double snr);
// The transform filter index a measurement in designated filter d is stored under.
int MeasurementFilterIndex(int d);

// The star measured in one image's pixels (width x height of the context), or nothing when it
// lies within kStdMeasureEdge pixels of an edge or cannot be measured.
std::optional<STD_MEASUREMENT> MeasureStdStar(const StdMeasureContext& context, const uint16_t* pixels,
                                              int imageIndex, int d, double date, const STD_FIELD_STAR& star);
