// The link results window's host over the controller.
#include "controller/review/link_results_host.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "reports/repository_view_dlg.h"
#include "core/status_log.h"

// Passes the link results window's requests on to the application's repository, logging and
// command-line services. It keeps no state: each call stands alone, and only ending a run needs
// the controller.
void AppCoreLinkResultsHost::ShowObservationFile(const std::string& path) {
  MakeRepositoryViewHost()->ShowInExistingObservations(path, false);
}

bool AppCoreLinkResultsHost::ChooseRepositoryFolder(std::string* folder) {
  std::vector<REPOSITORY_RECORD> selection;
  // A false answer or an empty selection leaves the caller's folder unchanged; with several
  // repositories selected, the first one counts.
  if (!SelectRepositories(0, &selection, nullptr) || selection.empty()) return false;
  *folder = selection.front().path;
  std::error_code ec;
  // The error_code overload does not throw, and a folder that already exists is no error.
  std::filesystem::create_directories(*folder, ec);
  return true;
}

void AppCoreLinkResultsHost::ShowRepositoryView(const std::string& folder) {
  // Required by the call below, but the choice is not passed back to the caller.
  std::string chosen;
  ::ShowRepositoryView(0, folder, &chosen);
}

void AppCoreLinkResultsHost::Log(const std::string& text) { AddStatusString(text); }

void AppCoreLinkResultsHost::ExitProcess(int status) {
  if (g_pAppCore != nullptr) g_pAppCore->EndCommandLineRun(status);
}
