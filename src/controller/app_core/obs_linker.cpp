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

CObsLinkerDlg* CAppCore::GetDlgObsLinker() { return WindowLogic<CObsLinkerDlg>(kObsLinkerWindow); }

void CAppCore::ShowObsLinker() {
  if (CObsLinkerDlg* linker = GetDlgObsLinker()) {
    linker->BringToFront();
    return;
  }
  ShowCatalogWindow(kObsLinkerWindow, true);
}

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
