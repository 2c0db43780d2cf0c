// One aperture measurement of the coma through the photometry's aperture routine: the target
// aperture on the comet image, the comparison stars on the star image, both of the first image's
// size and plate solution.
#pragma once

#include <cstdint>
#include <string>

#include "comets/comet_growth_curve.h"
#include "photometry/create_observation.h"

class CImgData;

struct ComaImages {
  OBSERVATION_CONTEXT context;  // reference = the first image; aperture = the application's record
  const CatalogStarRefs* photometric = nullptr;  // the catalogue's photometric stars
  const CompStarList* activeCompStars = nullptr;  // the active comparison list, when there is one
  const uint16_t* starPixels = nullptr;
  const uint16_t* cometPixels = nullptr;
  int centreX = 0, centreY = 0;  // the origin's nearest pixel (first pixel 0, 0)
};

// The pixel (first pixel 0, 0) nearest a sky position through the image's plate solution; false
// without one.
bool ComaOriginPixel(const CImgData& image, double ra, double dec, int* x, int* y);

// The median FWHM in arcsec of the comparison stars: each star's Gaussian width fitted round its
// pixel in the comet image above the background; 0 without stars.
double MedianStarFWHM(const CompStarList& stars, const uint16_t* cometPixels, int width, int height,
                      double background, double arcsecPerPixel);

// Measures the coma in a circle of `radius` px around the centre pixel. deadZone and skyWidth are
// widths beyond the radius; fixedSky >= 0 replaces the annulus by that sky per pixel. The
// comparison stars: the active list when set, else `compStars` when it holds stars, else an
// automatic choice; `compStars` (when given) then receives the stars used. On failure `error`
// receives the message to show.
ComaMeasurement MeasureComa(const ComaImages& images, double radius, double deadZone, double skyWidth,
                            double fixedSky, double k, CompStarList* compStars, std::string* error);
