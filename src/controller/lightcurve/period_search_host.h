// AppCorePeriodSearchHost: the period search window's host over the controller.
#pragma once

#include "lightcurve/period_search_host.h"

// Keeps no state of its own, so a pointer it returns reflects the windows at that moment and may
// be null; showing and fetching a window are separate calls.
class AppCorePeriodSearchHost : public PeriodSearchHost {
 public:
  CLightcurveDlg* GetDlgLightcurve() override;
  CPeriodogramDlg* GetDlgPeriodogram() override;
  CPeriodListDlg* GetDlgPeriodList() override;
  CPeriodManagerDlg* GetDlgPeriodManager() override;
  CCircumstancesDlg* GetDlgCircumstances() override;
  void ShowWndPeriodogram() override;
  void ShowWndPeriodList() override;
  int GetProcessorCount() override;
};
