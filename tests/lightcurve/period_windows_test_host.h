// Stand-ins for the period list's and period manager's tests: a host that hands out the windows'
// logic the test gives it, and a period search that records what it is asked.
#pragma once

#include <cstring>
#include <vector>

#include "lightcurve/period_windows_host.h"

namespace lctest {

class FakePeriodWindowsSearch : public PeriodWindowsSearch {
 public:
  struct SetPeriodCall {
    bool updateText;
    double period;
    double rmse;
  };
  double GetPeriod() const override { return period; }
  double GetPhaseShiftTime() const override { return shiftTime; }
  int GetFitOrderUsed() const override { return orderUsed; }
  int GetTimeUnit() const override { return timeUnit; }
  void SetPeriod(bool updateText, double periodDays, double rmse) override {
    setPeriodCalls.push_back({updateText, periodDays, rmse});
  }
  void GetSearchParams(PERIOD_SEARCH_PARAMS* params) override {
    *params = fields;
    params->valid = 1;
  }
  void SetSearchParams(const PERIOD_SEARCH_PARAMS& params) override { loaded.push_back(params); }

  double period = 0;
  double shiftTime = 0;
  int orderUsed = 0;
  int timeUnit = 2;
  PERIOD_SEARCH_PARAMS fields{};
  std::vector<SetPeriodCall> setPeriodCalls;
  std::vector<PERIOD_SEARCH_PARAMS> loaded;
};

class FakePeriodWindowsHost : public PeriodWindowsHost {
 public:
  CLightcurveDlg* GetDlgLightcurve() override { return lightcurve; }
  CPhotometryDlg* GetDlgPhotometry() override { return photometry; }
  PeriodWindowsSearch* GetPeriodSearch() override { return search; }

  CLightcurveDlg* lightcurve = nullptr;
  CPhotometryDlg* photometry = nullptr;
  PeriodWindowsSearch* search = nullptr;
};

}  // namespace lctest
