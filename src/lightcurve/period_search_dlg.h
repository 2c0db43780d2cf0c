// CPeriodSearchDlg, the logic of the period search window: the search range and order, the scan
// of the light-curve window's points on worker threads (CPeriodSearch), the choice of the period
// and its hand-off to the light-curve, periodogram and period-list windows, the period typed,
// nudged or phase-shifted by hand, and the accessors the other light-curve windows read.
// Main thread only; the workers report through MSG_PERIOD_SEARCH_PROGRESS.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "lightcurve/lightcurve_host.h"
#include "lightcurve/lc_period.h"
#include "lightcurve/period_search.h"
#include "lightcurve/period_search_host.h"
#include "lightcurve/period_search_params.h"
#include "lightcurve/period_search_settings.h"
#include "lightcurve/period_solution.h"
#include "lightcurve/period_windows_host.h"

enum class PeriodSearchField { kStart, kStop, kSteps, kStepSize, kPeriod, kMinAmp, kMaxAmp };

// The window's controls as the logic sets and reads them.
class PeriodSearchView {
 public:
  virtual ~PeriodSearchView() = default;
  virtual void SetFieldText(PeriodSearchField field, const std::string& text) = 0;
  virtual std::string FieldText(PeriodSearchField field) const = 0;
  virtual void SetFitOrderIndex(int index) = 0;
  virtual void SetTimeUnitIndex(int index) = 0;
  virtual void SetFindButton(const std::string& title, bool enabled) = 0;
  virtual void SetProgress(int percent) = 0;
  virtual void SetPhaseSlider(int value) = 0;
  virtual void SetShiftPhaseTitle(const std::string& title) = 0;
  virtual void SetAmpThreshold(bool checked) = 0;
  virtual void SetAmpLimitsEnabled(bool enabled) = 0;
};

class CPeriodSearchDlg : public CWnd, public LightcurvePeriodSearch, public PeriodWindowsSearch {
 public:
  enum class State { kIdle, kRunning, kAborting };
  static constexpr int kSliderMax = 250;
  static constexpr int kSamples = 1000;

  CPeriodSearchDlg(PeriodSearchHost& host, PeriodSearchView* view);
  // A running search is stopped and its workers have returned before the logic goes.
  ~CPeriodSearchDlg() override;

  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;
  // Reads the settings file (threads at most the processor count) and shows it.
  void OnInitDialog();
  void ShowSettings();

  // Controls.
  void OnFieldChanged(PeriodSearchField field);
  void OnPopUpFitOrder(int index);
  // The unit pop-up's index became unit: start and stop are converted, and the open light-curve
  // and period windows follow.
  void OnTimeUnit(int unit);
  // "Find Period" starts a search, "Abort" asks the workers to stop.
  void OnFindPeriod();
  void OnPeriodTextChanged();
  // delta in the window's time unit.
  void NudgePeriod(double delta);
  void OnPhaseSlider(int value);
  void OnChkAmpThreshold(bool checked);

  void StartSearch();
  void ShowProgress();
  void OnSearchComplete();

  // The current period (days) and its RMSE (hundredths of a magnitude); updateText shows the
  // period in the period field. Nothing while the light-curve window is closed.
  void SetPeriod(bool updateText, double periodDays, double rmse) override;
  int GetTimeUnit() const override { return m_settings.timeUnit; }
  // The four texts (cut at 63 characters), the check box, steps and order; valid set.
  void GetSearchParams(PERIOD_SEARCH_PARAMS* params) override;
  // The texts into their fields and, as numbers, into the settings; steps, order and check box.
  void SetSearchParams(const char* start, const char* stop, int steps, int order, bool ampThreshold,
                       const char* minAmplitude, const char* maxAmplitude);
  void SetSearchParams(const PERIOD_SEARCH_PARAMS& params) override;

  State GetState() const { return m_state; }
  bool IsRunning() const { return m_state != State::kIdle; }
  const SETTINGS_PERIOD_SEARCH& GetSettings() const { return m_settings; }
  double GetErrorEstimate() const { return m_solution.error; }
  double GetStepSizeInStepUnit() const { return m_solution.stepSize; }
  int GetStepUnit() const { return m_solution.stepUnit; }
  double GetEpoch() const { return m_epoch; }

  // What the light-curve, circumstances and period windows read.
  bool HasSolution() const override { return m_solution.hasSolution; }
  double GetPeriod() const override { return m_solution.period; }
  double GetPhaseShift() const override { return m_phaseShift; }
  double GetPhaseShiftTime() const override;
  const LcPointList* GetModelCurve() const override { return &m_solution.modelCurve; }
  void ComputeModelValues(LcPointList* points, double epoch, double shiftTime) override;
  int GetFitOrderUsed() const override { return m_solution.orderUsed; }
  std::string FormatPeriodText() const override;
  std::string FormatAmplitudeText() const override;
  void SelectTimeUnit(int unit) override;
  double GetPeriodUncertainty() const override;
  double GetStepSize() const override;
  double GetAmplitude() const override { return m_solution.amplitude; }
  double GetRmse() const override { return GetSolutionRmse(m_solution); }

 private:
  void SaveSettings();
  void ShowStepSize();
  void ShowRange();
  void ShowPeriodText();
  void FitAndSetPeriod(bool updateText, double periodDays);
  void ReadAmpLimits();

  PeriodSearchHost& m_host;
  PeriodSearchView* m_view;
  SETTINGS_PERIOD_SEARCH m_settings;
  PeriodSolution m_solution;
  CPeriodSearch m_search;
  std::atomic<int> m_percentShown{0};
  State m_state = State::kIdle;
  double m_phaseShift = 0;
  double m_epoch = 0;
  int m_processorCount = 1;
};
