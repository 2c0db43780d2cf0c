// AppCorePeriodogramHost: the periodogram window's host over the controller.
#pragma once

#include "lightcurve/periodogram_host.h"

class AppCorePeriodogramHost : public PeriodogramHost {
 public:
  CLightcurveDlg* GetDlgLightcurve() override;
  CPhotometryDlg* GetDlgPhotometry() override;
  void ClosePeriodogram() override;
};
