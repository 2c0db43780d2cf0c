// CmdLineReviewState: the review of a track file run from the command line (modes 4, 5 and 6).
// Mode 4 grades and matches the tracks and appends their counts to "track-results.txt"; modes 5
// and 6 then load the star catalogue and hand over to the auto-run's observation step (mode 6
// with snapshots). Nobody watches such a run: every failure is logged through the auto-run's log
// and ends the process with a non-zero status. Main thread.
#pragma once

#include <string>
#include <vector>

#include "automation/cmd_line_review_host.h"

class CAutoRunDlg;

class CmdLineReviewState {
 public:
  // Neither is owned; both outlive the state. The auto-run gives the log, the output folder, the
  // observation step and the end of the process.
  CmdLineReviewState(CmdLineReviewHost* host, CAutoRunDlg* autoRun);
  // Removes the log writer a started review installed.
  ~CmdLineReviewState();
  CmdLineReviewState(const CmdLineReviewState&) = delete;
  CmdLineReviewState& operator=(const CmdLineReviewState&) = delete;

  // Takes the command line when it is exactly a mode of 4, 5 or 6 and a non-empty path (argument
  // 0 included: three arguments) and starts the review; false leaves it to the next parser. A path
  // that cannot be used, or a track file that does not start loading, ends the process with status 1.
  bool Parse(const std::vector<std::string>& args);
  bool IsActive() const { return m_bActive; }
  int GetMode() const { return m_iMode; }
  const std::string& GetTrackFilePath() const { return m_szPath; }

  // The navigator's last step: mode 4 writes the results and ends the process; modes 5 and 6 load
  // the star catalogue.
  void Continue();
  // The track file holds no tracks: mode 4 writes a line of zeros; the process then ends.
  void OnNoTracks();
  // The star catalogue has loaded (ok) or failed; the first call hands modes 5 and 6 over to the
  // auto-run's observation step, later calls do nothing.
  void OnCatalogLoaded(bool ok);
  // A step of the review could not go on: the reason goes to the log and the process ends with 1.
  void Fail(const std::string& reason);
  // Counts the reference image's tracks, appends the line and ends the process.
  void WriteTrackResultsAndExit();

 private:
  void Log(const std::string& text) const;

  CmdLineReviewHost* m_pHost;
  CAutoRunDlg* m_pAutoRun;
  int m_iMode = -1;
  bool m_bActive = false;
  bool m_bFinishedHandled = false;
  bool m_bLogInstalled = false;
  std::string m_szPath;
};

// The longest path argument the review takes (a 4096-byte field with its terminator).
constexpr size_t kMaxReviewPathBytes = 4095;
