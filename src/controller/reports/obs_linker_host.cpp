// The observation linker's host over the controller.
#include "controller/reports/obs_linker_host.h"

#include <memory>

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "core/file_utils.h"
#include "core/status_log.h"
#include "review/link_results_dlg.h"

namespace {

constexpr const char* kLinkResultsWindow = "WndLinkResults";

}  // namespace

// Answers 1 without a controller, so the count stays usable for splitting work.
int AppCoreObsLinkerHost::GetProcessorCount() { return g_pAppCore != nullptr ? g_pAppCore->GetProcessorCount() : 1; }

// Appends to the caller's list without clearing it. Only a cancelled dialog gives false; an
// accepted one with nothing selected gives true and adds no folder.
bool AppCoreObsLinkerHost::SelectRepositoryFolders(std::vector<std::string>* folders) {
  std::vector<REPOSITORY_RECORD> selection;
  if (!SelectRepositories(0, &selection, nullptr)) return false;
  for (const REPOSITORY_RECORD& record : selection) folders->push_back(record.path);
  return true;
}

void AppCoreObsLinkerHost::ShowLinkResults(const std::vector<LinkerResult>& results) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowCatalogWindow(kLinkResultsWindow, true);
  // Looked up after the window is shown, since showing it may be what creates its logic.
  auto* links = g_pAppCore->WindowLogic<CLinkResultsDlg>(kLinkResultsWindow);
  const ObsLinkerJob& job = g_pAppCore->GetObsLinkerJob();
  if (links == nullptr) {
    // hasOutput marks a command-line run, which has to be ended here with a reason because no
    // export will follow. An interactive run just returns.
    if (job.hasOutput) {
      g_pAppCore->SetCmdLineFailureReason(std::string(kObsLinkerCmdLineCaption) +
                                          ": The link results window is not available.");
      g_pAppCore->EndCommandLineRun(kCmdLineFailureStatus);
    }
    return;
  }
  // Each run replaces the links of the one before, which also destroys the old LINK_RESULT
  // objects.
  links->Results().clear();
  for (const LinkerResult& r : results) {
    auto result = std::make_unique<LINK_RESULT>();
    CopyTextBounded(result->pathA, r.pathA.c_str(), sizeof result->pathA);
    CopyTextBounded(result->pathB, r.pathB.c_str(), sizeof result->pathB);
    CopyTextBounded(result->nameA, r.nameA.c_str(), sizeof result->nameA);
    CopyTextBounded(result->nameB, r.nameB.c_str(), sizeof result->nameB);
    result->q = r.q;
    result->median = r.median;
    result->max = r.max;
    result->rank = r.rank;
    links->Results().push_back(std::move(result));
  }
  // Refreshed only once the list is complete, and before the export for a command-line run.
  links->RefreshTable();
  if (job.hasOutput) links->ExportForCommandLine(job.outputPath);
}

void AppCoreObsLinkerHost::OnRunStopped() {
  // An interactive run that stops needs nothing from here; only a command-line run is given a
  // failure reason and ended.
  if (g_pAppCore == nullptr || !g_pAppCore->GetObsLinkerJob().hasOutput) return;
  const std::string reason = std::string(kObsLinkerCmdLineCaption) + ": The linker run stopped before linking.";
  g_pAppCore->SetCmdLineFailureReason(reason);
  AddStatus(reason.c_str(), true);
  g_pAppCore->EndCommandLineRun(kCmdLineFailureStatus);
}
