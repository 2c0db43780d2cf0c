// The coma's growth curve: magnitudes in circular apertures of growing radius around the nucleus,
// each turned into Afrho. The aperture measurement itself is handed in, so that the curve works on
// whatever images and comparison stars the caller measures with.
#pragma once

#include <functional>
#include <vector>

#include "comets/coma_radius_result.h"
#include "comets/settings_comet_photometry.h"

// One aperture measurement of the coma.
struct ComaMeasurement {
  bool ok = false;
  double magnitude = 0;
  double magError = 0;
  double snr = 0;
  double skyLevel = 0;  // sky per pixel used
  double flux = 0;      // net flux, ADU
};

// Measures the coma in a circle of `radius` px; `deadZone` and `skyWidth` are widths in px beyond
// the radius; a fixedSky >= 0 is used as the sky per pixel instead of an annulus (pass -1 for
// none); k is the extinction factor.
using ComaMeasureFn =
    std::function<ComaMeasurement(double radius, double deadZone, double skyWidth, double fixedSky, double k)>;

// Receives each radius of the curve as it is measured (the KOPR plot); called on the run's thread.
class GrowthCurveSink {
 public:
  virtual ~GrowthCurveSink() = default;
  // x is the radius (or diameter when showRadius is 0) in the settings' units.
  virtual void AddPoint(int showRadius, int units, double x, double magnitude, double afrho) = 0;
};

struct GrowthCurveInputs {
  SETTINGS_COMET_PHOTOMETRY settings{};  // copy taken when the run starts
  double arcsecPerPixel = 0;
  double cometAltitude = 0;  // degrees
  double sunMagnitude = -27.09;
  double typedSky = 0;  // sky per pixel for the drawn-region method
};

struct GrowthCurveResult {
  bool skyFailed = false;  // the annulus sky could not be measured: nothing else was measured
  double skyLevel = 0;     // the sky per pixel used (measured in the annulus or typed)
  char extinctionCode = ' ';
  double k = 0;
  double magnitude = 0;  // of the largest radius that passed
  double magError = 0;
  double comaDiameterArcmin = 0;
  std::vector<COMA_RADIUS_RESULT> rows;  // increasing radius
};

// The radius step for a coma radius: 0.5 px below 21 px, 1 px below 51 px, else 2 px.
double GrowthCurveStep(double comaRadius);
// The extinction code (' ', 'a', 'w', 's') and factor k for the settings and the comet's altitude.
void ChooseExtinction(const SETTINGS_COMET_PHOTOMETRY& settings, double cometAltitude, char* code, double* k);
// The whole curve. With the annulus method the sky is measured first between R_dead and R_sky, the
// ring the viewer draws; when that fails the result says so and holds no values. A sink may be null.
GrowthCurveResult MeasureGrowthCurve(const GrowthCurveInputs& in, const ComaMeasureFn& measure, GrowthCurveSink* sink);

// The catalogue magnitude nearest to `magnitude` (the first of equals); 0 for an empty list.
double FindCompStarMag(const std::vector<double>& catalogueMagnitudes, double magnitude);
