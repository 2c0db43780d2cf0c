// CFitTLECustomDlg, the logic of the custom TLE fit window: the six elements' search windows and
// their settings file, synchronisation with a pasted TLE, and the grid search on a thread of its
// own over copies taken at Start, so the window may be edited or closed meanwhile (closing stops
// the search at its next batch). Main thread unless said otherwise.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "compute/settings_fit_tle_custom.h"
#include "compute/tle_grid_search.h"
#include "core/wnd.h"
#include "satellites/fit_tle_host.h"
#include "satellites/tle_fit_obs_set.h"
#include "satellites/tle_record.h"

// What a finished search posts (MSG_PROGRESS_GENERIC, lParam 0); the receiver frees it.
struct FIT_TLE_CUSTOM_RESULT {
  double rmse;
  TLE_RECORD tle;
};
// What every search posts at its end (MSG_PROGRESS_GENERIC, lParam 1).
struct FIT_TLE_CUSTOM_TIMES {
  double totalMs;
  double computeMs;
};

// The window's controls as the logic sees them; elements in settings order.
class FitTLECustomView {
 public:
  virtual ~FitTLECustomView() = default;
  virtual void SetElementChecked(int element, bool checked) = 0;
  // The element's reference, range and steps fields and its reset button.
  virtual void EnableElementFields(int element, bool enable) = 0;
  virtual void SetElementFields(int element, const std::string& reference, const std::string& range,
                                const std::string& steps) = 0;
  virtual void GetElementFields(int element, std::string* reference, std::string* range, std::string* steps) const = 0;
  virtual void SetIterationsText(const std::string& text) = 0;
  virtual void SetProgress(double percent) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual std::string GetInputTLE() const = 0;
  virtual void SetInputTLE(const std::string& text) = 0;
  virtual void SetStartTitle(const std::string& title) = 0;
  virtual void AddLogLine(const std::string& text, bool stamp) = 0;
};

enum class FitElementKind { kAngle, kEccentricity, kMeanMotion };
FitElementKind FitElementKindOf(int element);
// The text an element's field shows for a TLE value (radians, radians per minute): "%f" of
// override when it is not negative, else of value, in degrees (0..360), clamped eccentricity or
// revolutions per day (0 when negative).
std::string FormatElementValue(double value, FitElementKind kind, double override = -1);
// "Elapsed=[...]"/"Remaining=[...]" style: seconds below a minute, minutes below an hour, else hours.
std::string FormatFitDuration(const char* label, double seconds);
// The progress text of a pass.
std::string FitProgressText(int pass, double elapsedMs, double percent);
// The candidate count as the window shows it.
std::string FormatCandidateCount(double count);

class CFitTLECustomDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CFitTLECustomDlg(FitTLECustomView* view, FitTLEHost* host);
  // Asks a running search to stop; its later messages are dropped.
  ~CFitTLECustomDlg() override;

  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Settings into the controls, enables, the candidate count and an idle progress display.
  void Initialize();
  void LoadSettings();
  void SaveSettings();
  void SettingsToControls();
  void ControlsToSettings();
  void UpdateEnables();
  void UpdateIterations();

  void ToggleElement(int element);
  void ResetElement(int element);
  void OnStepsChanged();
  void ShowReferenceValues();
  void OnSyncTLE();
  void OnSyncCurrentResult();
  // Starts a search, or asks the running one to stop.
  void OnStart();

  void ShowFitProgress(int pass, double elapsedMs, double percent);
  void ResetProgress();
  void SetRunning(bool on);
  void OnFitResult(const FIT_TLE_CUSTOM_RESULT& result);
  void OnFitTimes(const FIT_TLE_CUSTOM_TIMES& times);

  bool IsRunning() const { return m_bRunning; }
  bool IsSearching() const { return m_bSearching; }
  bool IsSynced() const { return m_bSynced; }
  bool IsAbortRequested() const { return m_abort->load(); }
  double RmseInput() const { return m_dRmseInput; }
  double RmseBest() const { return m_dRmseBest; }
  const std::string& ResultLine2() const { return m_resultLine2; }
  const SETTINGS_FIT_TLE_CUSTOM& Settings() const { return *m_pSettings; }
  const TLE_RECORD& SyncedTLE() const { return m_tle; }

 private:
  // A line through MSG_LOG_TEXT to this object, as the window's own lines go.
  void Log(const std::string& text, bool stamp = true);
  int StepsField(int element) const;

  FitTLECustomView* m_pView;
  FitTLEHost* m_pHost;
  bool m_bSearching = false;
  double m_dRmseInput = 0, m_dRmsePrevious = 0, m_dRmseBest = 0;
  bool m_bHavePrevious = false, m_bHaveBest = false, m_bSynced = false;
  std::string m_resultLine2, m_syncLine1, m_syncLine2;
  TLE_FIT_OBS_SET m_obsSet;
  bool m_bRunning = false;
  std::unique_ptr<SETTINGS_FIT_TLE_CUSTOM> m_pSettings;
  TLE_RECORD m_tle{};
  // Set by Start while running and by the destructor; read by the search between batches.
  std::shared_ptr<std::atomic<bool>> m_abort = std::make_shared<std::atomic<bool>>(false);
  friend struct FitTLECustomSearchJob;
};
