// The command-line track review: parsing, the navigator's hand-over, the results line and the
// hand-over to the auto-run's observations.
#include "automation/cmd_line_review_state.h"

#include <filesystem>

#include "automation/auto_run_dlg.h"
#include "core/cmd_line_modes.h"
#include "core/command_line_args.h"
#include "core/path_utils.h"
#include "core/user_notices.h"
#include "review/track_results_file.h"

namespace {

constexpr int kReviewResultsMode = 4;
constexpr int kReviewObservationsMode = 5;
constexpr int kReviewSnapshotsMode = 6;
constexpr int kObservationStep = 7;

}  // namespace

CmdLineReviewState::CmdLineReviewState(CmdLineReviewHost* host, CAutoRunDlg* autoRun)
    : m_pHost(host), m_pAutoRun(autoRun) {}

CmdLineReviewState::~CmdLineReviewState() {
  if (m_bLogInstalled) SetAutoRunLogWriter(nullptr);
}

void CmdLineReviewState::Log(const std::string& text) const {
  if (m_pAutoRun) m_pAutoRun->WriteLog(text);
}

void CmdLineReviewState::Fail(const std::string& reason) {
  Log("CmdLineReviewState: " + reason + " [ERROR]");
  m_bActive = false;
  if (m_pAutoRun) m_pAutoRun->Exit(kCmdLineFailureStatus);
}

bool CmdLineReviewState::Parse(const std::vector<std::string>& args) {
  if (args.size() != 3) return false;
  const int mode = CmdLineArgInt(args, 1);
  if (mode != kReviewResultsMode && mode != kReviewObservationsMode && mode != kReviewSnapshotsMode) return false;
  if (args[2].empty()) return false;
  m_iMode = mode;
  // The notices of the other steps go to the same log, since nobody reads them on screen.
  if (m_pAutoRun) {
    CAutoRunDlg* autoRun = m_pAutoRun;
    SetAutoRunLogWriter([autoRun](const std::string& text) { autoRun->WriteLog(text); });
    m_bLogInstalled = true;
  }
  Log("CmdLineReviewState: Mode " + std::to_string(mode));
  // A longer path would have to be cut, and a cut path names another file.
  if (args[2].size() > kMaxReviewPathBytes) {
    Fail("The track file path is longer than 4095 characters");
    return true;
  }
  const std::string filtered = CAutoRunDlg::FilterPath(args[2]);
  if (filtered.empty()) {
    Fail("No track file is named by '" + args[2] + "'");
    return true;
  }
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(filtered, ec);
  m_szPath = ec ? filtered : absolute.string();
  Log("CmdLineReviewState: Track file '" + m_szPath + "'");
  if (m_pAutoRun) {
    m_pAutoRun->SetOutputDir(GetPathDirectory(m_szPath));
    if (mode != kReviewResultsMode) {
      m_pAutoRun->CreateTracksDir(true);
      m_pAutoRun->SetReviewRun(true);  // the reviewed file and the run's other files stay
    }
  }
  m_bActive = true;
  std::string error;
  if (!m_pHost || !m_pHost->OpenTrackFileWithImages(m_szPath, &error)) {
    Fail("Unable to open track file '" + m_szPath + "'" + (error.empty() ? "" : ": " + error));
  }
  return true;
}

void CmdLineReviewState::Continue() {
  if (!m_bActive) return;
  if (m_iMode == kReviewResultsMode) {
    WriteTrackResultsAndExit();
    return;
  }
  Log("CmdLineReviewState: Loading star catalog");
  if (!m_pHost || !m_pHost->LoadStarCatalog()) Fail("Failed to load star catalog");
}

void CmdLineReviewState::WriteTrackResultsAndExit() {
  const TrackList* tracks = m_pHost ? m_pHost->GetReferenceTracks() : nullptr;
  const TrackResultCounts counts = tracks ? CountTrackResults(*tracks) : TrackResultCounts{};
  const std::string path = TrackResultsPath();
  std::string error;
  if (!AppendTrackResults(path, counts, &error)) {
    Fail(error);
    return;
  }
  std::string line = TrackResultsLine(counts);
  line.resize(line.size() - 2);
  Log("CmdLineReviewState: Appended '" + line + "' to '" + path + "'");
  m_bActive = false;
  if (m_pAutoRun) m_pAutoRun->Exit(0);
}

void CmdLineReviewState::OnNoTracks() {
  if (!m_bActive) return;
  Log("CmdLineReviewState: The track file holds no tracks");
  if (m_iMode == kReviewResultsMode) {
    WriteTrackResultsAndExit();
    return;
  }
  m_bActive = false;
  if (m_pAutoRun) m_pAutoRun->Exit(0);
}

void CmdLineReviewState::OnCatalogLoaded(bool ok) {
  if (!m_bActive || m_bFinishedHandled) return;
  m_bFinishedHandled = true;
  if (m_iMode == kReviewResultsMode) return;
  if (!ok) {
    Fail("Failed to load star catalog");
    return;
  }
  if (m_pAutoRun) {
    AUTO_RUN_SETTINGS& settings = m_pAutoRun->GetSettings();
    settings.skipObservations = false;
    settings.skipSnapshots = m_iMode == kReviewObservationsMode;
    // The auto-run carries the run from its observation step to its end.
    m_pAutoRun->SetCmdLineRun(true);
  }
  if (m_pHost) m_pHost->PostAutoRunStepDone(kObservationStep, 0);
}
