// What the periodogram window's logic asks of the program.
#pragma once

class CLightcurveDlg;
class CPhotometryDlg;

class PeriodogramHost {
 public:
  virtual ~PeriodogramHost() = default;
  // The light-curve window's logic, whose graph settings the plot is drawn with; null while it is
  // closed (the plot then draws with the default graph settings).
  virtual CLightcurveDlg* GetDlgLightcurve() = 0;
  // The photometry window's logic, which names the object in the plot's title; null while closed.
  virtual CPhotometryDlg* GetDlgPhotometry() = 0;
  // Closes the periodogram window.
  virtual void ClosePeriodogram() = 0;
};
