// CReportIODDlg, the logic of the IOD report window: its settings, the text it shows (the IOD
// report file or what the user typed), the override edits and the observation sets read from that
// text. Main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "satellites/artsat_pos.h"
#include "satellites/iod_observations.h"
#include "satellites/iod_report_edits.h"
#include "satellites/iod_station_entry.h"
#include "satellites/report_iod_host.h"
#include "satellites/settings_report_iod.h"

// The override fields of the report settings, in the order of the window's controls.
enum class IODOverride { kObjectNumber, kDesignation, kStation, kStatus, kOptical, kTimeUnc, kPosUnc };

// What the logic asks of its window: the report text and the override controls. Main thread.
class ReportIODView {
 public:
  virtual ~ReportIODView() = default;
  // The report text as UTF-8.
  virtual std::string GetContentsText() const = 0;
  virtual void SetContentsText(const std::string& text) = 0;
  // Fills the four pop-ups with their code tables, selected at the settings' indexes, and the
  // three text fields with the settings' texts.
  virtual void FillControls(const SETTINGS_REPORT_IOD& settings) = 0;
  // Each check box shows its override flag; its field is enabled exactly when the flag is set.
  virtual void ShowOverrideFlags(const SETTINGS_REPORT_IOD& settings) = 0;
  // The object number, designation and station fields as typed.
  virtual void GetOverrideTexts(std::string* objectNumber, std::string* designation, std::string* station) const = 0;
};

class CReportIODDlg : public CWnd {
 public:
  // The host is not owned and outlives this object; without one a generated TLE has nowhere to
  // go and the initial-TLE window cannot be opened.
  explicit CReportIODDlg(ReportIODHost* host = nullptr);
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  SETTINGS_REPORT_IOD& Settings() { return m_settings; }
  bool IsQueryBusy() const { return m_queryBusy->load(); }

  // The whole file into the buffer (replacing it); false when it cannot be read.
  bool ReadReportFile(const std::string& path);
  // ReadReportFile, then the buffer becomes the window's text.
  void LoadReportText(const std::string& path);
  // Writes the window's text to path (replacing it); false, with "Error" / "Unable to open IOD
  // observations file for writing.", when it cannot be written.
  bool SaveReportText(const std::string& path);
  // The window's text (the view's when there is one).
  std::string GetReportText() const;
  void SetReportText(std::string text);

  // The window that shows the text and the controls; null for none. Not owned.
  void SetView(ReportIODView* view) { m_pView = view; }
  // Loads the settings and fills the window's controls from them.
  void InitControls();
  // The check boxes and the enabled state of their fields from the settings.
  void RefreshControls();
  // Inverts one override flag (not saved) and refreshes the controls.
  void ToggleOverride(IODOverride which);
  // Keeps a pop-up's choice (not saved); only the four code overrides have one.
  void SelectCode(IODOverride which, int index);
  // The Update button: the typed texts into the settings, both saved with the window's text, then
  // RewriteReportWithSettings.
  void UpdateReport();
  // Writes every IOD line of the report file with the settings' overrides to the temporary file,
  // renames it over the report and shows the report; the window keeps its text until the report
  // is replaced. False after an "Error" message.
  bool RewriteReportWithSettings(const SETTINGS_REPORT_IOD& settings);
  // The window's text with simulated errors (the file is not written).
  void AddSimulatedNoise(IODNoiseKind kind, double amount);
  // The window's observations of that kind converted to an IOD report (file and window).
  void ConvertToIOD(IODConvertKind kind);
  // The window's IOD lines converted to the two blocks of MPC 1992 lines (file and window).
  void ConvertToMPC1992();

  // The IOD report file's text (fromFile; "Error" / "GetBufferObservations: Unable to open report
  // file." when it cannot be read) or the window's text.
  bool GetBufferObservations(std::string* text, bool fromFile);
  // The observation set with sites of the report (ObservationsWithSites), or "Unable to retrieve
  // observations buffer." when the text cannot be had. errorText may be null.
  bool GetObservationsWithSites(IODObservations& observations, std::vector<SITE_POSITION>& sites,
                                std::string* errorText, bool fromFile);
  // The first observation of the window's text, the one paired with it for a range search and
  // the site line of their station; false after an "Error" message when there are fewer than two
  // observations, more than one station or no site line.
  bool PickRangeSearchPair(std::string* firstLine, std::string* secondLine, std::string* siteLine);
  // With generate the initial TLE of the report (GenerateTLE), otherwise opens the initial-TLE
  // window.
  void RequestInitialTLE(bool fromFile, bool firstAndLast, bool generate);
  ReportIODHost* Host() const { return m_pHost; }
  // The last TLE generated from this window's observations (name line and two lines), which the
  // refinement window starts from; empty before the first.
  const std::string& LastGeneratedTLE() const { return m_lastGeneratedTLE; }
  void SetLastGeneratedTLE(std::string text) { m_lastGeneratedTLE = std::move(text); }
  // Writes the request file of observations; span := latest minus earliest time (seconds).
  // False after an "Error" message.
  bool SaveObservationsForRequest(bool fromFile, double* span, int* count);

  // GNSS Analysis > Evaluate Observations: the window's observations (at most 1000, spanning at
  // most a day) sent to the computation service as a kind-107 query; "Error" messages otherwise.
  void CheckGNSSObservations();
  // Starts the query unless one is running ("Error" / "ArtSat query in progress -- please wait.").
  void StartGNSSQuery();
  // A finished query of this dialog: the GNSS check report of a kind-107 answer.
  void OnArtSatResult(const ARTSAT_QUERY& query);
  // TLE Analysis > Find Matching ArtSat: the two observations closest in time, as a track, to the
  // satellite matching of the fast-mover results; nothing when those results cannot be had.
  void FindMatchingArtSat();

 private:
  ReportIODHost* m_pHost;
  ReportIODView* m_pView = nullptr;
  // Set on the main thread when a query starts, cleared by its worker, which may outlive this object.
  std::shared_ptr<std::atomic<bool>> m_queryBusy = std::make_shared<std::atomic<bool>>(false);
  SETTINGS_REPORT_IOD m_settings;
  std::string m_buffer;  // the last file read
  std::string m_text;    // what the window shows
  std::string m_lastGeneratedTLE;
};

// The checks every initial-TLE step makes on time-ordered records, with their "Error" messages:
// at least two observations, all of one station, and that station's site line in text.
bool CheckInitialTLEObservations(const IODLineRecords& records, std::string_view text, std::string* siteLine);
