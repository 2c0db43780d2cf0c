// AppCorePeriodWindowsHost: the period list's and period manager's host over the controller.
#pragma once

#include "lightcurve/period_windows_host.h"

class CPeriodSearchDlg;

class AppCorePeriodWindowsHost : public PeriodWindowsHost {
 public:
  CLightcurveDlg* GetDlgLightcurve() override;
  CPhotometryDlg* GetDlgPhotometry() override;
  // The open period search window's logic behind the calls the period windows make; null while
  // that window is closed.
  PeriodWindowsSearch* GetPeriodSearch() override;

 private:
  class Search : public PeriodWindowsSearch {
   public:
    CPeriodSearchDlg* dlg = nullptr;
    double GetPeriod() const override;
    double GetPhaseShiftTime() const override;
    int GetFitOrderUsed() const override;
    int GetTimeUnit() const override;
    void SetPeriod(bool updateText, double periodDays, double rmse) override;
    void GetSearchParams(PERIOD_SEARCH_PARAMS* params) override;
    void SetSearchParams(const PERIOD_SEARCH_PARAMS& params) override;
  };
  Search m_search;
};
