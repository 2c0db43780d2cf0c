// AppCoreStdMagPairsHost: the standard-pairs window's host over the controller.
#pragma once

#include "transforms/std_mag_pairs_host.h"

class AppCoreStdMagPairsHost : public StdMagPairsHost {
public:
  const std::vector<STD_MEASUREMENT> *GetStdMeasurements() override;
  double GetFirstImagePixelScale() override;
  CStdCoefficientsDlg *ShowWndStdCoefficients() override;
};
