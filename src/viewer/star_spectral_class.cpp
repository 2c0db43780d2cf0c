// Spectral classes and temperatures of stars.
#include "viewer/star_spectral_class.h"

#include <cmath>

#include "core/format_text.h"

// Turns a B-V value into a spectral class by nearest table entry, and into a temperature by
// formula. The two are independent: 0.65 is classed G5, being 0.01 from 0.66 and 0.06 from 0.59.
std::vector<SpectralClass> MakeSpectralClasses() {
  return {{-0.30, "B0"}, {-0.16, "B5"}, {0.00, "A0"}, {0.14, "A5"}, {0.31, "F0"}, {0.43, "F5"},
          {0.59, "G0"},  {0.66, "G5"},  {0.82, "K0"}, {1.15, "K5"}, {1.41, "M0"}, {1.61, "M5"}};
}

std::string ClassifyStar(const std::vector<SpectralClass>& classes, double bv) {
  std::string name = "???";
  double best = 1e9;
  for (const SpectralClass& c : classes) {
    const double d = std::fabs(c.bv - bv);
    if (d < best) {
      best = d;
      name = c.name;
    }
  }
  return name;
}

double StarTemperature(double bv) { return 4600 * (1 / (0.92 * bv + 1.7) + 1 / (0.92 * bv + 0.62)); }

std::string StarTemperatureText(double bv) {
  // At -0.66 the second denominator is down to 0.0128 and the formula gives about 363,600 K, hence
  // the fixed text from there down.
  if (bv > -0.66) return FormatText("Temperature: %.0f K\r\n", StarTemperature(bv));
  return "Temperature: >363000 K\r\n";
}
