// The transformation coefficients file: "[Setup]" with its description line, then the
// "[Coefficients]", "[Error]" and "[R Squared Values]" sections with one "name= value" line per
// coefficient, LF line ends. The transform engine reads the same text.
#pragma once

#include <ctime>
#include <string>
#include <vector>

struct STD_COEFFICIENT_ENTRY {
  char name[256];      // zero-terminated, e.g. "Tbv"
  double coefficient;  // value of the coefficient
  double error;        // mean error of the fitted quantity
  double rSquared;     // R squared of its fit
};

// The file text for these entries, written by this version for this telescope (the profile label)
// at `when`, shown in UTC.
std::string FormatStdCoefficientsText(const std::vector<STD_COEFFICIENT_ENTRY>& entries, const std::string& version,
                                      const std::string& telescope, std::time_t when);
