// Measuring the coma through the photometry's aperture routine.
#include "comets/coma_measurement.h"

#include <cmath>

#include "image/aperture_settings.h"
#include "image/img_data.h"
#include "image/psf_width.h"
#include "image/value_list_stats.h"

// Prepares the photometry routine for a coma measurement and reads its result back.
// ComaOriginPixel gives the zero-based pixel to centre on, and MeasureComa sets up the aperture,
// picks the comparison stars and runs the routine. The stars it hands back can go into the next
// call, which keeps the comparison the same, or into MedianStarFWHM.
bool ComaOriginPixel(const CImgData& image, double ra, double dec, int* x, int* y) {
  double fx = 0, fy = 0;
  if (!image.HasWCS() || !image.SkyToPixel(ra, dec, &fx, &fy)) return false;
  // FITS pixel 1 is centred on the first pixel.
  *x = static_cast<int>(std::floor(fx - 0.5));
  *y = static_cast<int>(std::floor(fy - 0.5));
  return true;
}

ComaMeasurement MeasureComa(const ComaImages& images, double radius, double deadZone, double skyWidth,
                            double fixedSky, double k, CompStarList* compStars, std::string* error) {
  ComaMeasurement out;
  const CImgData* reference = images.context.reference;
  if (reference == nullptr || images.cometPixels == nullptr || images.starPixels == nullptr) return out;
  if (!reference->HasWCS()) {
    *error = "Image is not plate solved.";
    return out;
  }
  if (images.photometric == nullptr || images.photometric->empty()) {
    *error = "Star catalog not loaded.";
    return out;
  }

  // Works on a copy, so the coma's aperture does not leak into the caller's settings.
  OBSERVATION_CONTEXT context = images.context;
  APERTURE_SETTINGS& a = context.aperture;
  // Separates the two elements before element 0 becomes the coma's circle, so that element 1 does
  // not follow it.
  if (a.sameAperture) {
    CopyApertureElement(&a, 0, 1);
    a.sameAperture = 0;
  }
  a.shape[0] = APERTURE_CIRCLE;
  a.radius1[0] = a.radius2[0] = radius;
  a.rotation[0] = 0;
  a.deadZone[0] = deadZone;
  a.skyAnnulus[0] = skyWidth;
  if (fixedSky >= 0) {
    // A negative dead zone makes the routine take its magnitude as the sky per pixel.
    a.deadZone[0] = -fixedSky;
    a.skyAnnulus[0] = 0;
  }

  CompStarList given;
  const CompStarList* active = images.activeCompStars;
  // The active list wins over the caller's. The separate lists leave *compStars unchanged when the
  // measurement fails.
  if (active == nullptr && compStars != nullptr && !compStars->empty()) {
    given = *compStars;
    active = &given;
  }
  CompStarList used;
  PHOTOMETRY_INPUTS in;
  in.fieldPixels = images.starPixels;
  in.compPixels = images.starPixels;
  in.targetPixels = images.cometPixels;
  // Moves from the pixel's index to its centre: pixel 0 spans 0 to 1, so its centre is 0.5.
  in.x = images.centreX + 0.5;
  in.y = images.centreY + 0.5;
  in.extinctionFactor = k;
  in.activeCompStars = active;
  in.usedCompStars = &used;
  in.region = {0, 0, reference->GetWidth(), reference->GetHeight()};
  in.imageIndex = 0;
  PHOTOMETRY_RESULT result;
  if (!Compute_Photometry2(context, in, *images.photometric, &result)) {
    *error = "Compute_Photometry2(...) failed";
    return out;
  }
  if (compStars != nullptr) *compStars = std::move(used);
  out.ok = true;
  out.magnitude = result.mag;
  // NaN fails every comparison, so it needs its own test. The error is at least 0.01: 0.004
  // becomes 0.01, 0.03 stays.
  out.magError = std::isnan(result.magError) || result.magError < 0.01 ? 0.01 : result.magError;
  out.snr = result.aperture.snr;
  out.skyLevel = result.aperture.sky;
  out.flux = result.aperture.flux;
  return out;
}

double MedianStarFWHM(const CompStarList& stars, const uint16_t* cometPixels, int width, int height,
                      double background, double arcsecPerPixel) {
  ValueList widths;
  for (const COMP_STAR& star : stars) {
    double sigma = 0, residual = 0;
    FitPSFWidth(cometPixels, width, height, -1, &sigma, &residual, background, star.px, star.py);
    // 2.35482 is 2 * sqrt(2 * ln 2), a Gaussian's FWHM per sigma: 1.5 px at 2 arcsec per pixel
    // gives about 7.06 arcsec.
    widths.push_back(sigma * 2.35482 * arcsecPerPixel);
  }
  double median = 0;
  ListMedian(widths, &median);
  return median;
}
