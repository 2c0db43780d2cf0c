// What the standard-pairs window needs from the program.
#pragma once

#include <vector>

#include "transforms/std_measurement.h"

class CStdCoefficientsDlg;

class StdMagPairsHost {
public:
  virtual ~StdMagPairsHost() = default;
  // The measurements of the open generate-transforms window, or null when it is
  // not open.
  virtual const std::vector<STD_MEASUREMENT> *GetStdMeasurements() = 0;
  // Arcseconds per pixel of the image at index 0; 0 when no image is loaded.
  virtual double GetFirstImagePixelScale() = 0;
  // Opens the coefficients window afresh and gives its logic; null when it could not open.
  virtual CStdCoefficientsDlg* ShowWndStdCoefficients() = 0;
};
