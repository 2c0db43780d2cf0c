// Spectral classes by B-V colour index and the effective temperature of a star from its B-V.
#pragma once

#include <string>
#include <vector>

struct SpectralClass {
  double bv;
  std::string name;
};

// B0 .. M5 with their B-V, in ascending B-V.
std::vector<SpectralClass> MakeSpectralClasses();
// The class whose B-V is nearest (the earlier on a tie); "???" for an empty list.
std::string ClassifyStar(const std::vector<SpectralClass>& classes, double bv);
// Kelvin by Ballesteros' formula: 4600 (1 / (0.92 bv + 1.7) + 1 / (0.92 bv + 0.62)).
double StarTemperature(double bv);
// "Temperature: %.0f K\r\n" for B-V above -0.66 (the formula's pole lies near -0.674), else
// "Temperature: >363000 K\r\n".
std::string StarTemperatureText(double bv);
