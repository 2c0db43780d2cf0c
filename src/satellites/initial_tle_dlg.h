// CInitialTLEDlg, the logic of the initial-TLE range search window: the range limits and their
// settings file, the search on one worker, its log of result rows, the best TLE and its copy into
// the TLE store. Main thread; the worker reaches this object and the IOD report window only
// through WndHandles, so closing either window ends the search after the trial under way.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/wnd.h"
#include "satellites/initial_tle_host.h"
#include "satellites/settings_initial_tle.h"

// One result row as the search hands it over (MSG_LOG_TEXT, lParam); the dialog frees it.
struct INITIAL_TLE_RESULT {
  double range = 0;  // Earth radii
  double rmse = 0;   // degrees
  double eccentricity = 0;
  double revsPerDay = 0;
  std::string line1, line2;
};

// Results at or above this RMSE (degrees), or negative, are listed but not drawn.
constexpr double kMultiRangeMaxDrawnRMSE = 3.0;

// The window's controls as the logic sees them.
class InitialTLEView {
 public:
  virtual ~InitialTLEView() = default;
  virtual void SetRangeFields(const std::string& minRange, const std::string& maxRange, const std::string& step) = 0;
  virtual void GetRangeFields(std::string* minRange, std::string* maxRange, std::string* step) const = 0;
  virtual void SetSearchTitle(const std::string& title) = 0;
  virtual void EnableCopy(bool enable) = 0;
  // One log line; with stamp, after the local time.
  virtual void AddLogLine(const std::string& text, bool stamp) = 0;
};

class CInitialTLEDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CInitialTLEDlg(InitialTLEView* view, InitialTLEHost* host);
  // Asks a running search to stop; its later messages are dropped.
  ~CInitialTLEDlg() override;

  // MSG_FILES_ADDED: the search ended; MSG_LOG_TEXT: one INITIAL_TLE_RESULT in lParam. Others are
  // ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Settings into the fields and the "Ready." line.
  void OnWindowLoaded();
  // Search button: starts a search, or asks the running one to stop after its current trial.
  void OnBeginSearch();
  void OnCopy();
  // The default limits into the fields; the file keeps its values until the next search.
  void OnDefaults();

  void LoadSettings();
  void ShowSettings();
  // Fields into the settings and the file; false (with a log line) when a field is no number.
  bool ReadSettings();
  void SaveSettings();

  void OnResultRow(const INITIAL_TLE_RESULT& row);
  void OnSearchComplete();

  bool IsBusy() const { return m_bBusy; }
  bool IsAbortRequested() const { return m_abort->load(); }
  double BestRMSE() const { return m_dBestRMSE; }
  const std::string& BestLine1() const { return m_bestLine1; }
  const std::string& BestLine2() const { return m_bestLine2; }
  const SETTINGS_INITIAL_TLE& Settings() const { return m_settings; }

 private:
  void ResetResults();

  InitialTLEView* m_pView;
  InitialTLEHost* m_pHost;
  bool m_bBusy = false;
  double m_dBestRMSE = -1;
  std::string m_bestLine1 = "???", m_bestLine2 = "???";
  SETTINGS_INITIAL_TLE m_settings;
  // Set by the Search button and by the destructor; read by the search's worker.
  std::shared_ptr<std::atomic<bool>> m_abort = std::make_shared<std::atomic<bool>>(false);
};
