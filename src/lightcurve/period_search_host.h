// What the period search window's logic asks of the program: the light-curve window it searches,
// the period windows it fills and the processor count.
#pragma once

class CCircumstancesDlg;
class CLightcurveDlg;
class CPeriodListDlg;
class CPeriodManagerDlg;
class CPeriodogramDlg;

class PeriodSearchHost {
 public:
  virtual ~PeriodSearchHost() = default;
  // The logic of each open window; null while it is closed.
  virtual CLightcurveDlg* GetDlgLightcurve() = 0;
  virtual CPeriodogramDlg* GetDlgPeriodogram() = 0;
  virtual CPeriodListDlg* GetDlgPeriodList() = 0;
  virtual CPeriodManagerDlg* GetDlgPeriodManager() = 0;
  virtual CCircumstancesDlg* GetDlgCircumstances() = 0;
  // Opens the periodogram or the period list when it is closed (a window the program does not
  // have stays closed).
  virtual void ShowWndPeriodogram() = 0;
  virtual void ShowWndPeriodList() = 0;
  virtual int GetProcessorCount() = 0;
};
