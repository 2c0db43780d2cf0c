// What the period list and the period manager ask of the program: the light-curve, photometry and
// period search windows' logic, each null while its window is closed.
#pragma once

#include "lightcurve/period_search_params.h"

class CLightcurveDlg;
class CPhotometryDlg;

// The period search window as the period list and manager use it (main thread).
class PeriodWindowsSearch {
 public:
  virtual ~PeriodWindowsSearch() = default;
  virtual double GetPeriod() const = 0;          // days
  virtual double GetPhaseShiftTime() const = 0;  // days
  // Fit order of the current model curve; 0 until a period has been set.
  virtual int GetFitOrderUsed() const = 0;
  virtual int GetTimeUnit() const = 0;
  // Makes the period (days, RMSE in hundredths of a magnitude) the current one; updateText also
  // shows it in the period field.
  virtual void SetPeriod(bool updateText, double periodDays, double rmse) = 0;
  // The window's start, stop, steps, order and amplitude fields; sets the record's valid byte.
  virtual void GetSearchParams(PERIOD_SEARCH_PARAMS* params) = 0;
  // Puts a record's texts and values back into the window's fields and settings.
  virtual void SetSearchParams(const PERIOD_SEARCH_PARAMS& params) = 0;
};

class PeriodWindowsHost {
 public:
  virtual ~PeriodWindowsHost() = default;
  virtual CLightcurveDlg* GetDlgLightcurve() = 0;
  virtual CPhotometryDlg* GetDlgPhotometry() = 0;
  virtual PeriodWindowsSearch* GetPeriodSearch() = 0;
};
