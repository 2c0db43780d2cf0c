// The coma aperture's sizes in the units the user chose: pixels, arcmin or km at the comet, as
// radii or diameters.
#pragma once

#include <string>

#include "comets/settings_comet_photometry.h"

// p is the first image's pixel scale in arcsec per pixel.
double SliderToUnits(const SETTINGS_COMET_PHOTOMETRY& settings, double p, double sliderValue);
double UnitsToSlider(const SETTINGS_COMET_PHOTOMETRY& settings, double p, double units);
// "Coma Radius=50 pixels", "Coma Diameter=1.67 arcmin", "Coma Radius=3848 km", ...
std::string FormatComaAperture(const SETTINGS_COMET_PHOTOMETRY& settings, double p);
// The aperture field text of a slider value: "%.1f" pixels, "%.3f" arcmin, "%.0f" km.
std::string FormatApertureField(const SETTINGS_COMET_PHOTOMETRY& settings, double p, double sliderValue);
// "Coma Aperture (Radius=50 pixels)".
std::string ComaApertureTitle(const SETTINGS_COMET_PHOTOMETRY& settings, double p);
