// The existing-observations hosts over the controller.
#include "controller/orbits/existing_observations_host.h"

#include "controller/app_core.h"
#include "controller/orbits/findorb_client_host.h"
#include "controller/orbits/object_repositories_host.h"
#include "core/message_codes.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "orbits/object_repositories_dlg.h"
#include "reports/existing_observations_dlg.h"
#include "reports/obs_file_reader.h"

// Gives the downloader its observation counts and connects the download window to the core's
// shared CExistingObservations. Counting reads the file and returns the number of parsed lines, or
// -1 when reading fails, so 0 means a readable file without observations. A download is started
// with BeginDownload and watched with IsDownloadRunning.
int AppCoreExistingObservationsHost::CountObservations(const std::string& path) {
  ObsFileLineList list;
  if (!ReadObservationFile(path, list)) return -1;
  return static_cast<int>(list.size());
}

bool AppCoreDownloadObsHost::IsDownloadRunning() {
  const CExistingObservations* existing = g_pAppCore ? g_pAppCore->GetExistingObservations() : nullptr;
  return existing != nullptr && existing->IsBusy();
}

// Without a downloader the request is dropped and the receiver is told nothing by this method.
void AppCoreDownloadObsHost::BeginDownload(const std::string& name, CWnd* receiver, int64_t tag, bool neocp,
                                           bool followRenaming) {
  if (CExistingObservations* existing = g_pAppCore ? g_pAppCore->GetExistingObservations() : nullptr) {
    existing->BeginDownload(name, receiver, tag, neocp, followRenaming);
  }
}

// The window is shown before its dialog is fetched, so the response file can be loaded into a
// window that was closed until now.
void AppCoreDownloadObsHost::ShowDownloadedObservations(int64_t kind) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowExistingObservations(true);
  if (CExistingObservationsDlg* dlg = g_pAppCore->GetDlgExistingObservations()) dlg->LoadResponseFile(kind);
}
