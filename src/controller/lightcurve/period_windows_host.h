// AppCorePeriodWindowsHost: the period list's and period manager's host over the controller.
#pragma once

#include "lightcurve/period_windows_host.h"

class AppCorePeriodWindowsHost : public PeriodWindowsHost {
 public:
  CLightcurveDlg* GetDlgLightcurve() override;
  CPhotometryDlg* GetDlgPhotometry() override;
  PeriodWindowsSearch* GetPeriodSearch() override;
};
