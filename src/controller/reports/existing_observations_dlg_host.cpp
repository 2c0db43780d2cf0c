/*
 * Carries the existing-observations window's requests to the controller, the Find_Orb client and
 * the repository dialogs. No window or object pointer is kept between calls: each is looked up
 * again through g_pAppCore, and a missing controller comes back as false or nullptr. A fit job
 * leaves through QueueOrbitFitJob, and a finished one is passed on by ShowFindOrbResult as a
 * posted message. The download status window is opened and hidden by one message, whose first
 * parameter is 0 to open and 1 to hide.
 */
#include "controller/reports/existing_observations_dlg_host.h"

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "core/message_codes.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "orbits/object_repositories_dlg.h"
#include "reports/existing_observations_dlg.h"

bool AppCoreExistingObservationsDlgHost::QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job) {
  return AppFindOrbClient().QueueOrbitFitJob(std::move(job));
}

void AppCoreExistingObservationsDlgHost::ShowFindOrbResult(std::unique_ptr<ORBIT_FIT_JOB> job) {
  // The controller's own handler opens the result window for it.
  if (g_pAppCore) {
    // release() gives up ownership, so the pointer inside the message is the only one left and the
    // handler has to take the job over. Without a controller nothing is released, and the job is
    // destroyed with its unique_ptr on return.
    g_pAppCore->PostMessage(MSG_FINDORB_RESULT, kOrbitFitRequest,
                            static_cast<int64_t>(reinterpret_cast<intptr_t>(job.release())));
  }
}

bool AppCoreExistingObservationsDlgHost::RunLabelADESDialog(char* permID, char* provID, char* trkSub) {
  return g_pAppCore && g_pAppCore->RunLabelADESDialog(permID, provID, trkSub, false);
}

bool AppCoreExistingObservationsDlgHost::IsObsListOpen() {
  return g_pAppCore && g_pAppCore->GetDlgObsListADES() != nullptr;
}

bool AppCoreExistingObservationsDlgHost::StartLocalResiduals(const std::string& programPath,
                                                             const std::string& trackId, int32_t mode,
                                                             CWnd* listWindow) {
  CExistingObservations* existing = g_pAppCore ? g_pAppCore->GetExistingObservations() : nullptr;
  if (existing == nullptr) return false;
  existing->LocalResiduals().SetReceiver(listWindow);
  return existing->LocalResiduals().StartLocalResiduals(programPath, trackId, mode, listWindow);
}

bool AppCoreExistingObservationsDlgHost::SelectRepository(int mode, std::string* path) {
  std::vector<REPOSITORY_RECORD> selection;
  std::string chosen;
  if (!SelectRepositories(mode, &selection, &chosen)) return false;
  // Mode 1 answers with the chosen path; other modes answer with the first selected record, so a
  // second one is ignored. An accepted dialog without a record counts as a cancel and leaves *path
  // untouched.
  if (mode == 1) {
    *path = chosen;
  } else if (!selection.empty()) {
    *path = selection.front().path;
  } else {
    return false;
  }
  return true;
}

bool AppCoreExistingObservationsDlgHost::RunObjectNamePrompt(std::string* name) {
  return g_pAppCore && g_pAppCore->RunObjectNamePrompt(name);
}

void AppCoreExistingObservationsDlgHost::ShowRepositoryView(const std::string& folder) {
  // The call needs somewhere to put a choice, which is dropped here. The leading :: is required,
  // because the plain name would find this method instead of the free function.
  std::string chosen;
  ::ShowRepositoryView(0, folder, &chosen);
}

CExistingObservations* AppCoreExistingObservationsDlgHost::ObservationDownloader() {
  return g_pAppCore ? g_pAppCore->GetExistingObservations() : nullptr;
}

CStatusDownloadObsDlg* AppCoreExistingObservationsDlgHost::OpenDownloadStatus() {
  if (g_pAppCore == nullptr) return nullptr;
  // Sent and not posted, because the next line already asks for the window that the message opens.
  g_pAppCore->SendMessage(MSG_DOWNLOAD_STATUS, 0, 0);
  return g_pAppCore->GetDlgStatusDownloadObs();
}

CStatusDownloadObsDlg* AppCoreExistingObservationsDlgHost::DownloadStatus() {
  return g_pAppCore ? g_pAppCore->GetDlgStatusDownloadObs() : nullptr;
}

void AppCoreExistingObservationsDlgHost::HideDownloadStatus() {
  if (g_pAppCore) g_pAppCore->SendMessage(MSG_DOWNLOAD_STATUS, 1, 0);
}

CWnd* AppCoreExistingObservationsDlgHost::ObjectRepositoriesWindow() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CObjectRepositoriesDlg>("WndObjectRepositories") : nullptr;
}
