// The controller's side of the observation linker: the menu command and command-line mode 14.
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "core/status_log.h"
#include "reports/obs_linker_dlg.h"

namespace {

constexpr const char* kObsLinkerWindow = "WndObsLinker";

}  // namespace

// The linker window's logic while it is open, else null.
CObsLinkerDlg* CAppCore::GetDlgObsLinker() { return WindowLogic<CObsLinkerDlg>(kObsLinkerWindow); }

// Tools > Identify Linkages: an open linker window comes to the front (its folders and a run
// under way are kept); otherwise the window opens.
void CAppCore::ShowObsLinker() {
  if (CObsLinkerDlg* linker = GetDlgObsLinker()) {
    linker->BringToFront();
    return;
  }
  ShowCatalogWindow(kObsLinkerWindow, true);
}

// Command-line mode 14 (7 arguments: link time-out, workers, list files of set A and set B,
// output file): the job is taken, the linker window opened and its run started; the link
// results window writes the output and ends the process. Never waits for a user: a refused
// argument, list file or start ends the process with status 1, naming the reason.
bool CAppCore::HandleCmdLine_ObsLinker() {
  const std::vector<std::string> args(g_cmdArgv, g_cmdArgv + g_cmdArgc);
  std::string error;
  const auto refuse = [this](const std::string& text) {
    const std::string reason = std::string(kObsLinkerCmdLineCaption) + ": " + text;
    SetCmdLineFailureReason(reason);
    AddStatus(reason.c_str(), true);
    return false;
  };
  ObsLinkerJob job;
  if (!ParseObsLinkerArgs(args, &job, &error)) return refuse(error);
  m_obsLinkerJob = std::move(job);
  ShowObsLinker();
  CObsLinkerDlg* linker = GetDlgObsLinker();
  if (linker == nullptr) return refuse("The linker window is not available.");
  if (!linker->StartFromCommandLine(m_obsLinkerJob.linkTimeout, m_obsLinkerJob.workers, m_obsLinkerJob.foldersA,
                                    m_obsLinkerJob.foldersB)) {
    return refuse("The linker run was refused: " + linker->GetLastRefusal());
  }
  return true;
}
