// CALCDEFBrowserDlg, the logic of the light-curve archive browser: the index of the archive's
// objects, fetched from the data service at most once a day, filtered by ranges and a find text,
// and one object's light curves fetched and imported into the photometry window.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "lightcurve/alcdef_asteroid.h"
#include "lightcurve/lightcurve_forms_host.h"
#include "lightcurve/settings_alcdef_browser.h"

// What the logic asks of its window.
class AlcdefBrowserView {
 public:
  virtual ~AlcdefBrowserView() = default;
  virtual std::string FindText() = 0;
  virtual void FillFindCombo(const std::vector<std::string>& history, const std::string& findText) = 0;
  // The settings' filter flags and ranges shown, and read back from the fields.
  virtual void ShowFilters(const SETTINGS_ALCDEF_BROWSER& settings) = 0;
  virtual void ReadFilters(SETTINGS_ALCDEF_BROWSER* settings) = 0;
  virtual void EnableSearch(bool enable) = 0;
  // Rows reloaded from the shown objects; the display continues after 1 ms and Search comes back
  // 500 ms after the rows.
  virtual void RowsChanged() = 0;
  virtual void StartDisplayTimer() = 0;
  virtual void StartOkTimer() = 0;
  virtual std::vector<int> SelectedRows() = 0;
  virtual void AddLogLine(const std::string& text) = 0;
};

class CALCDEFBrowserDlg : public CWnd {
 public:
  CALCDEFBrowserDlg(LightcurveFormsHost& host, AlcdefBrowserView& view);
  // Later download results find no logic to report to.
  ~CALCDEFBrowserDlg() override;
  // MSG_PROCESSING_COMPLETE: 0 displays the index, 1 imports the downloaded object.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Seconds since 1970; the wall clock unless a test sets another.
  void SetClock(std::function<int64_t()> clock) { m_clock = std::move(clock); }
  void OnInitDialog();
  void OnSearch();
  void OnImport();
  // The index read again and filtered into the shown rows.
  void DisplayResults();
  void ImportDownloadedObject();
  void AddToHistory(const std::string& text);
  bool IsIndexStale() const;
  bool PassesFilters(const ALCDEF_ASTEROID& object) const;
  // Sorts the shown rows by the column: texts by character order, numbers by value.
  void SortRows(const std::string& column, bool ascending);
  // The cell text of a shown object's column.
  static std::string CellText(const ALCDEF_ASTEROID& object, const std::string& column);

  SETTINGS_ALCDEF_BROWSER& Settings() { return m_settings; }
  const std::vector<std::string>& History() const { return m_history; }
  const std::vector<ALCDEF_ASTEROID*>& Shown() const { return m_shown; }
  bool IndexBusy() const { return m_index->busy; }
  bool ObjectBusy() const { return m_object->busy; }

 private:
  // One download's own state: the worker holds it, so a result after the window closed touches
  // nothing freed; owner is cleared (on the main thread) when the logic goes.
  struct Job {
    std::atomic<bool> busy{false};
    CALCDEFBrowserDlg* owner = nullptr;
  };
  void RunDownload(const std::shared_ptr<Job>& job, const std::string& path, const std::string& file, int doneCode,
                   const char* failure);
  void Log(const std::string& text) { m_view.AddLogLine(text); }

  LightcurveFormsHost& m_host;
  AlcdefBrowserView& m_view;
  std::vector<std::string> m_history;
  std::vector<std::unique_ptr<ALCDEF_ASTEROID>> m_objects;
  std::vector<ALCDEF_ASTEROID*> m_shown;
  int64_t m_lastIndexDownload = 0;
  std::string m_indexPath = "/alcdef_browser.csv";
  SETTINGS_ALCDEF_BROWSER m_settings;
  std::shared_ptr<Job> m_index = std::make_shared<Job>();
  std::shared_ptr<Job> m_object = std::make_shared<Job>();
  std::function<int64_t()> m_clock;
};
