// The coma aperture in the chosen units: fields, title and the way back to slider units.
#include <gtest/gtest.h>

#include <cmath>

#include "comets/coma_aperture_units.h"

namespace {

TEST(ComaApertureUnitsTest, FieldsAndTitles) {
  // 1.27"/px at 0.633 AU: 6.6 px is 3848 km (the Afrho calculator's worked example).
  struct Case {
    int units, showRadius, factorIndex;
    double coma;
    const char* field;
    const char* title;
  } const cases[] = {
      {COMET_UNITS_PIXELS, 0, 1, 50, "200.0", "Coma Aperture (Diameter=200 pixels)"},
      {COMET_UNITS_PIXELS, 1, 0, 50, "50.0", "Coma Aperture (Radius=50 pixels)"},
      {COMET_UNITS_ARCMIN, 1, 0, 60, "1.270", "Coma Aperture (Radius=1.27 arcmin)"},
      {COMET_UNITS_ARCMIN, 0, 0, 60, "2.540", "Coma Aperture (Diameter=2.54 arcmin)"},
      {COMET_UNITS_KM, 1, 0, 6.6, "3848", "Coma Aperture (Radius=3848 km)"},
  };
  for (const Case& c : cases) {
    SETTINGS_COMET_PHOTOMETRY s = MakeDefaultCometPhotometrySettings();
    s.units = c.units;
    s.showRadius = c.showRadius;
    s.scaleFactorIndex = c.factorIndex;
    s.coma = c.coma;
    s.deltaAU = 0.633;
    EXPECT_EQ(FormatApertureField(s, 1.27, s.coma), c.field) << c.title;
    EXPECT_EQ(ComaApertureTitle(s, 1.27), c.title);
    EXPECT_NEAR(UnitsToSlider(s, 1.27, SliderToUnits(s, 1.27, 37.5)), 37.5, 1e-9) << c.title;
  }
}

}  // namespace
