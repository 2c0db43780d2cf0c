// Measuring one observation of a track: the object's position refined from a predicted pixel,
// its sky position through the reference image's plate solution refined by the local fit to
// catalogue stars, and its magnitude against comparison stars (CreateObservation). While no star
// catalogue is loaded the magnitude stays undetermined and the position is still measured.
#pragma once

#include <cstdint>
#include <string>

#include "core/observatory_info.h"
#include "image/aperture_photometry.h"
#include "image/aperture_settings.h"
#include "image/settings_sky_bkgnd.h"
#include "photometry/create_observation.h"

class CImgData;
class StarCatalog;

struct TRACK_OBS_MEASUREMENT {
  double x = 0, y = 0;  // pixel-centre convention: pixel i spans [i, i + 1)
  double ra = 0, dec = 0;
  double rmsRA = -1, rmsDec = -1, rmsFit = -1;  // negative: not determined
  int32_t referenceStars = 0;
  double mag = 0, rmsMag = -1;
  bool magnitudeKnown = false;  // calibrated against catalogue stars (else mag is instrumental)
  APERTURE_RESULT aperture{};
};

// What the measurement reads besides the pixels.
struct TRACK_OBS_INPUTS {
  const CImgData* reference = nullptr;  // plate solution and size
  const CImgData* firstImage = nullptr;  // first image of the part: its band picks the magnitudes
  const uint16_t* pixels = nullptr;     // the single image or the part's motion stack
  const uint16_t* fieldPixels = nullptr;  // catalogue stars' plane; `pixels` when null
  int firstIndex = -1;                  // first image of the measured part
  const StarCatalog* catalog = nullptr;  // null or without stars: no magnitude, no local fit
  int centroidRadius = 0;
  double x = 0, y = 0;                  // start position, pixel-centre convention
  const APERTURE_RESULT* precomputed = nullptr;
  // The object's motion during the exposure (pixels): a long trail is measured in the aperture
  // swept along it (MeasureTrailedAperture) unless a precomputed result is given.
  double trailX = 0, trailY = 0;
  const CompStarList* activeCompStars = nullptr;  // the user's comparison stars; null: chosen automatically
  APERTURE_SETTINGS aperture{};
  OBSERVATORY_INFO observatory{};
  SETTINGS_SKY_BKGND sky{};
};

// The position of the object near a predicted pixel position (pixel-index convention): rounded
// to whole pixels, climbed to the peak (neighbourhood 1), fitted in 5 x 5 and measured in a box
// of 7; the fitted pixel's centre when the box measurement finds nothing.
void MeasurePositionNear(const uint16_t* pixels, int width, int height, double px, double py, double* x,
                         double* y);
// The same for an object that trails (trailX, trailY) pixels during the exposure: a long trail's
// peak lies anywhere along it, so the position is the centroid of its whole light on a stamp
// around the predicted position (VerifyTrack::TrailCentroid); a short trail, or a stamp that would
// leave the image, is measured as above.
void MeasureTrailNear(const uint16_t* pixels, int width, int height, double px, double py, double trailX,
                      double trailY, double* x, double* y);
// Measures the object at the start position through CreateObservation; without catalogue stars
// only the plate-solution position and the aperture. kCreateObsOk or a result code (see
// ObservationMeasureErrorText).
int MeasureTrackObservation(const TRACK_OBS_INPUTS& in, TRACK_OBS_MEASUREMENT* out);
// RA and Dec of a position in the pixel-centre convention; the plate solution counts pixels from
// 1 at the first pixel's centre.
bool MeasuredPixelToSky(const CImgData& image, double x, double y, double* ra, double* dec);
std::string ObservationMeasureErrorText(int code);
