// The measurement of an object at an image position: its centroid, its sky position from the
// reference image's plate solution refined by a local fit to nearby catalogue stars, and its
// magnitude through the aperture record against comparison stars. The reference image is always
// image 0: its size, plate solution, pixel scale, exposure and time serve every measurement, and
// every pixel plane handed in has its size. Positions use the pixel-centre convention (pixel i
// spans [i, i + 1)). Runs on the caller's thread without locks: each call works on its own copies
// of the catalogue stars.
#pragma once

#include <cstdint>
#include <string>

#include "core/observatory_info.h"
#include "image/aperture_photometry.h"
#include "image/aperture_settings.h"
#include "image/settings_sky_bkgnd.h"
#include "photometry/comp_star_selection.h"

class CImgData;
class StarCatalog;

// Result codes of CreateObservation; GetCreateObservationErrorText gives their texts.
constexpr int kCreateObsOk = 0;
constexpr int kCreateObsInvalidIndex = 1;
constexpr int kCreateObsNoCatalog = 2;
constexpr int kCreateObsNoReference = 3;
constexpr int kCreateObsNoImage = 4;  // for callers
constexpr int kCreateObsNoWcs = 5;
constexpr int kCreateObsNoCentroid = 6;  // for callers
constexpr int kCreateObsAstrometryFailed = 7;
constexpr int kCreateObsPhotometryFailed = 8;
constexpr int kCreateObsOutside = 9;

// What a measurement reads besides the pixels: the controller's state when it starts.
struct OBSERVATION_CONTEXT {
  const CImgData* reference = nullptr;  // image 0
  // The image at the measurement's image index: its band picks the catalogue magnitudes and its
  // zero point serves the global zero-point mode. The reference when null.
  const CImgData* indexImage = nullptr;
  const StarCatalog* catalog = nullptr;
  APERTURE_SETTINGS aperture{};
  OBSERVATORY_INFO observatory{};
  bool observatoryDefined = false;  // an active profile exists (extinction needs its site)
  SETTINGS_SKY_BKGND sky{};
  bool calibratedMagnitudes = true;     // false: no comparison stars are used
  double apertureRadiusOverride = 0;    // > 0: the centroid box is twice this
  int centroidRadius = 0;               // search radius for the catalogue stars of the local fit
};

struct CREATE_OBS_INPUTS {
  const CompStarList* activeCompStars = nullptr;  // the user's comparison stars; null: chosen automatically
  CompStarList* usedCompStars = nullptr;          // receives the comparison stars used
  const double* knownX = nullptr;  // both given: the position is taken as it is
  const double* knownY = nullptr;
  double background = 0;                   // threshold of the catalogue-star search of the local fit
  const uint16_t* centroidPixels = nullptr;  // plane of the centroid search
  const uint16_t* targetPixels = nullptr;    // plane measured through the target aperture
  const uint16_t* fieldPixels = nullptr;     // plane of the local fit and of the comparison stars
  const uint16_t* compPixels = nullptr;      // separate plane for the comparison stars, optional
  int imageIndex = -1;
  int startX = 0, startY = 0;  // whole pixel the centroid is searched from
  bool wantFwhm = false;
  const APERTURE_RESULT* precomputed = nullptr;  // replaces the target's aperture measurement
  int apertureKind = 0;  // 0 target aperture, 1 comparison-star aperture
};

struct ASTROMETRY_RESULT {
  double ra = 0, dec = 0;                          // degrees
  double raError = 0, decError = 0, combinedError = 0;  // arcseconds; -1 when not determined
  int referenceStars = 0;
};

struct PHOTOMETRY_RESULT {
  double zeroPoint = 0, mag = 0, magError = 0;
  double fwhm = 0;  // arcseconds, when asked for
  // Comparison stars (or the image's global zero point) calibrated the magnitude; otherwise it
  // is instrumental (zero point 0).
  bool calibrated = false;
  APERTURE_RESULT aperture{};
};

struct CREATE_OBS_RESULT {
  double x = 0, y = 0;
  ASTROMETRY_RESULT astrometry;
  PHOTOMETRY_RESULT photometry;
};

// The measurement at a position; kCreateObsOk or a result code. All results are cleared first.
int CreateObservation(const OBSERVATION_CONTEXT& context, const CREATE_OBS_INPUTS& in, CREATE_OBS_RESULT* out);
// The text of a result code, for the message box "Error".
std::string GetCreateObservationErrorText(int code);

// RA and Dec of (x, y) through the plate solution, refined by an order-1 pattern fit to the
// catalogue field stars within 900 arcseconds inside the region when the star-catalogue settings
// ask for local astrometry. False without star-catalogue settings, or with no usable star while
// the plate-solution fallback is off.
bool ComputeAstrometryAtPosition(const OBSERVATION_CONTEXT& context, const uint16_t* pixels,
                                 const CatalogStarRefs& fieldStars, double background, double x, double y,
                                 const STAR_REGION& region, ASTROMETRY_RESULT* out);

struct PHOTOMETRY_INPUTS {
  const uint16_t* fieldPixels = nullptr;
  const uint16_t* compPixels = nullptr;
  const uint16_t* targetPixels = nullptr;
  double x = 0, y = 0;
  double extinctionFactor = 0;
  const CompStarList* activeCompStars = nullptr;
  CompStarList* usedCompStars = nullptr;
  STAR_REGION region;
  int imageIndex = 0;
  const APERTURE_RESULT* precomputed = nullptr;
  int apertureKind = 0;
  bool wantFwhm = false;
};
// Magnitude of the target at (x, y): the aperture flux on targetPixels against the comparison
// stars measured on compPixels (fieldPixels when null): the active ones when given, else an
// automatic choice from `photometric`. The extinction factor k > 0 corrects for the airmass.
// False without star-catalogue settings or when the automatic choice fails.
bool Compute_Photometry2(const OBSERVATION_CONTEXT& context, const PHOTOMETRY_INPUTS& in,
                         const CatalogStarRefs& photometric, PHOTOMETRY_RESULT* out);

// -2.5 log10(flux); no guard against a flux of zero or below.
double FluxToMagnitude(double flux);

// Atmospheric extinction in magnitudes of (ra, dec) at UNIX time t from the observatory's site
// with the extinction factor k; 0 when no profile is defined.
double ComputeExtinction(const OBSERVATORY_INFO& observatory, bool defined, double t, double ra, double dec,
                         double k);
