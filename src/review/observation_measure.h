// Measuring one observation of a track: the object's position refined from a predicted pixel,
// its sky position through the reference image's plate solution and its aperture photometry.
// Magnitudes need catalogue stars; while no star catalogue is loaded the magnitude stays
// undetermined and the position is still measured.
#pragma once

#include <cstdint>
#include <string>

#include "core/observatory_info.h"
#include "image/aperture_photometry.h"
#include "image/aperture_settings.h"
#include "image/settings_sky_bkgnd.h"

class CImgData;

// Result codes, numbered as the photometry subsystem's observation maker numbers them.
constexpr int kObsMeasureOk = 0;
constexpr int kObsMeasureInvalidStart = 1;
constexpr int kObsMeasureNoReference = 3;
constexpr int kObsMeasureNoImage = 4;
constexpr int kObsMeasureNoWcs = 5;
constexpr int kObsMeasureNoCentroid = 6;
constexpr int kObsMeasureOutside = 9;

struct TRACK_OBS_MEASUREMENT {
  double x = 0, y = 0;  // pixel-centre convention: pixel i spans [i, i + 1)
  double ra = 0, dec = 0;
  double rmsRA = -1, rmsDec = -1, rmsFit = -1;  // negative: not determined
  int32_t referenceStars = 0;
  double mag = 0, rmsMag = -1;
  bool magnitudeKnown = false;
  APERTURE_RESULT aperture{};
};

// What the measurement reads besides the pixels.
struct TRACK_OBS_INPUTS {
  const CImgData* reference = nullptr;  // plate solution and size
  const uint16_t* pixels = nullptr;     // the single image or the part's motion stack
  int firstIndex = -1;                  // first image of the measured part
  double x = 0, y = 0;                  // start position, pixel-centre convention
  const APERTURE_RESULT* precomputed = nullptr;
  APERTURE_SETTINGS aperture{};
  OBSERVATORY_INFO observatory{};
  SETTINGS_SKY_BKGND sky{};
};

// The position of the object near a predicted pixel position (pixel-index convention): rounded
// to whole pixels, climbed to the peak (neighbourhood 1), fitted in 5 x 5 and measured in a box
// of 7; the fitted pixel's centre when the box measurement finds nothing.
void MeasurePositionNear(const uint16_t* pixels, int width, int height, double px, double py, double* x,
                         double* y);
// Converts the start position to RA and Dec and measures the aperture there; kObsMeasureOk or a
// result code (see ObservationMeasureErrorText).
int MeasureTrackObservation(const TRACK_OBS_INPUTS& in, TRACK_OBS_MEASUREMENT* out);
// RA and Dec of a position in the pixel-centre convention; the plate solution counts pixels from
// 1 at the first pixel's centre.
bool MeasuredPixelToSky(const CImgData& image, double x, double y, double* ra, double* dec);
std::string ObservationMeasureErrorText(int code);
