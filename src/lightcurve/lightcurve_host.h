// What the light-curve window's logic asks of the program (the photometry sets, the period search
// and the windows it opens) and of its own window (plot control, menu checks, axis strips, panels).
#pragma once

#include <optional>
#include <string>

#include "lightcurve/lc_point.h"

class CLightcurveCtrl;
class CLCGraphSettingsDlg;
class CLightcurveDlg;
class CPeriodogramDlg;
class CPhotometryDlg;
class CPhotoMeasurementsDlg;
class CSessionPlannerDlg;
struct OBSERVATION_ENTRY;

// The period search as the light-curve window reads it.
class LightcurvePeriodSearch {
 public:
  virtual ~LightcurvePeriodSearch() = default;
  virtual bool HasSolution() const = 0;
  virtual double GetPeriod() const = 0;          // days
  virtual double GetPhaseShift() const = 0;      // cycles
  virtual double GetPhaseShiftTime() const = 0;  // days
  virtual const LcPointList* GetModelCurve() const = 0;
  // Each point's model value (aux) at its phase for the epoch and shift time.
  virtual void ComputeModelValues(LcPointList* points, double epoch, double shiftTime) = 0;
  virtual int GetFitOrderUsed() const = 0;
  virtual std::string FormatPeriodText() const = 0;
  virtual std::string FormatAmplitudeText() const = 0;
  virtual void SelectTimeUnit(int unit) = 0;
  // Days: the larger of the error estimate and the step size; the step size.
  virtual double GetPeriodUncertainty() const = 0;
  virtual double GetStepSize() const = 0;
  virtual double GetAmplitude() const = 0;
  virtual double GetRmse() const = 0;
};

class LightcurveHost {
 public:
  virtual ~LightcurveHost() = default;
  // The photometry window's logic; null while it is closed.
  virtual CPhotometryDlg* GetDlgPhotometry() = 0;
  // The period search window's logic; null while it is closed.
  virtual LightcurvePeriodSearch* GetPeriodSearch() = 0;
  // The graph settings window's logic; null while it is closed.
  virtual CLCGraphSettingsDlg* GetDlgLCGraphSettings() = 0;
  // The periodogram window's logic, which draws with this window's graph settings; null while it
  // is closed.
  virtual CPeriodogramDlg* GetDlgPeriodogram() = 0;
  // The measurements window's and the session planner's logic; null while closed.
  virtual CPhotoMeasurementsDlg* GetDlgPhotoMeasurements() = 0;
  virtual CSessionPlannerDlg* GetDlgSessionPlanner() = 0;
  // Shows the observation in the image viewer, with the reference observation when there is one.
  virtual void ShowObservationInViewer(const OBSERVATION_ENTRY& observation, const OBSERVATION_ENTRY* reference) = 0;
  // Opens a program window by its name ("WndPeriodSearch", "WndPeriodManager", "WndCircumstances").
  virtual void ShowWindowByName(const char* name) = 0;
  // Closes the light-curve window.
  virtual void CloseLightcurve() = 0;
};

class LightcurveWindowView {
 public:
  virtual ~LightcurveWindowView() = default;
  virtual CLightcurveCtrl* GetLightcurveCtrl() = 0;
  // The check mark of the menu item of that action.
  virtual void SetMenuChecked(const char* action, bool checked) = 0;
  // Both ends of an axis strip's range and its handles, then a redraw.
  virtual void SetAxisRangeSpan(bool horizontal, double low, double high) = 0;
  // The vertical strip mirrors its values (larger ones towards the top) when inverted.
  virtual void SetVertRangeInverted(bool inverted) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) = 0;
  virtual void OpenInTextEditor(const std::string& path) = 0;
};

// What the light-curve window's settings dialogs ask of the program.
class LightcurveDialogHost {
 public:
  virtual ~LightcurveDialogHost() = default;
  // The light-curve window's logic; null while it is closed.
  virtual CLightcurveDlg* GetDlgLightcurve() = 0;
};
