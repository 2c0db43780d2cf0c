// CReportIODDlg, the logic of the IOD report window: its settings, the text it shows (the IOD
// report file or what the user typed) and the observation sets read from that text. Main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "satellites/artsat_pos.h"
#include "satellites/iod_observations.h"
#include "satellites/report_iod_host.h"
#include "satellites/settings_report_iod.h"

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
  std::string GetReportText() const { return m_text; }
  void SetReportText(std::string text) { m_text = std::move(text); }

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
  // Set on the main thread when a query starts, cleared by its worker, which may outlive this object.
  std::shared_ptr<std::atomic<bool>> m_queryBusy = std::make_shared<std::atomic<bool>>(false);
  SETTINGS_REPORT_IOD m_settings;
  std::string m_buffer;  // the last file read
  std::string m_text;    // what the window shows
};

// The checks every initial-TLE step makes on time-ordered records, with their "Error" messages:
// at least two observations, all of one station, and that station's site line in text.
bool CheckInitialTLEObservations(const IODLineRecords& records, std::string_view text, std::string* siteLine);
// PickRangeSearchPair over a copy of a report's text (any thread; the messages reach the main thread).
bool PickRangeSearchPairInText(std::string_view text, std::string* firstLine, std::string* secondLine,
                               std::string* siteLine);
