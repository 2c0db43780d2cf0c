// Converting the coma aperture's sizes between slider units and the chosen units.
#include "comets/coma_aperture_units.h"

#include <cmath>
#include <numbers>

#include "core/format_text.h"

namespace {

// Converts aperture sizes between slider values and the chosen units, both ways, and formats them.
// Everything passes through radii in pixels: the scale factor is applied first, then the unit, and
// a diameter is doubled last, with UnitsToSlider undoing these steps. KmPerPixel supplies the
// length one pixel spans at the comet's distance.
double KmPerPixel(const SETTINGS_COMET_PHOTOMETRY& s, double p) {
  return std::tan(p / 3600.0 * std::numbers::pi / 180.0) * (s.deltaAU * 149597870.691);
}

// A size in pixels (after the scale factor) in the chosen units, doubled for diameters.
double PixelsToUnits(const SETTINGS_COMET_PHOTOMETRY& s, double p, double pixels) {
  double value = pixels;
  if (s.units == COMET_UNITS_ARCMIN) value = p * pixels / 60.0;
  if (s.units == COMET_UNITS_KM) value = pixels * KmPerPixel(s, p);
  return s.showRadius == 0 ? 2 * value : value;
}

}  // namespace

double SliderToUnits(const SETTINGS_COMET_PHOTOMETRY& s, double p, double sliderValue) {
  return PixelsToUnits(s, p, sliderValue * CometScaleFactor(s.scaleFactorIndex));
}

// p must not be 0 for arcmin or km. With scale factor 2, p = 1.5 and arcmin diameters, slider 20
// becomes 2 arcmin, and back: 2 / 2 * 60 / 1.5 / 2 = 20.
double UnitsToSlider(const SETTINGS_COMET_PHOTOMETRY& s, double p, double units) {
  double w = units / CometScaleFactor(s.scaleFactorIndex);
  if (s.units == COMET_UNITS_ARCMIN) w = w * 60.0 / p;
  if (s.units == COMET_UNITS_KM) w = w / KmPerPixel(s, p);
  return s.showRadius == 0 ? w / 2 : w;
}

std::string FormatComaAperture(const SETTINGS_COMET_PHOTOMETRY& s, double p) {
  const char* kind = s.showRadius == 0 ? "Diameter" : "Radius";
  // Skips SliderToUnits, which would multiply by the scale factor again.
  const double value = PixelsToUnits(s, p, CometComaRadius(s));
  if (s.units == COMET_UNITS_ARCMIN) return FormatText("Coma %s=%.2f arcmin", kind, value);
  if (s.units == COMET_UNITS_KM) return FormatText("Coma %s=%.0f km", kind, value);
  return FormatText("Coma %s=%.0f pixels", kind, value);
}

std::string FormatApertureField(const SETTINGS_COMET_PHOTOMETRY& s, double p, double sliderValue) {
  const double value = SliderToUnits(s, p, sliderValue);
  if (s.units == COMET_UNITS_ARCMIN) return FormatText("%.3f", value);
  if (s.units == COMET_UNITS_KM) return FormatText("%.0f", value);
  return FormatText("%.1f", value);
}

std::string ComaApertureTitle(const SETTINGS_COMET_PHOTOMETRY& s, double p) {
  // Cuts the five characters of "Coma ", so each text from FormatComaAperture must keep that
  // prefix.
  return "Coma Aperture (" + FormatComaAperture(s, p).substr(5) + ")";
}
