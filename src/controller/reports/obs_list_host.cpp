// The observation list window's host over the controller.
#include "controller/reports/obs_list_host.h"

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "astrometry/star_catalog.h"
#include "core/app_data_paths.h"
#include "lightcurve/photometry_dlg.h"
#include "core/progress_residuals_dlg.h"
#include "orbits/existing_observations.h"
#include "reports/existing_observations_dlg.h"
#include "reports/identify_duplicates_dlg.h"
#include "reports/selected_observations.h"
#include "review/link_results_dlg.h"
#include "review/modify_observation_dlg.h"
#include "viewer/img_viewer_dlg.h"

namespace {

constexpr const char* kObsListProgressResidualsWindow = "WndProgressResiduals";

}  // namespace

bool AppCoreObsListHost::RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) {
  return g_pAppCore && g_pAppCore->RunLabelADESDialog(permID, provID, trkSub, disableAutoIncrement);
}

void AppCoreObsListHost::ShowWindowByName(const char* name) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow(name, true);
}

// Opens the photometry window and adds the marked observations to a set. With an empty list the
// window still opens, but no set is created and nothing is added.
void AppCoreObsListHost::CopyToPhotometry(const std::vector<const OBSERVATION_ENTRY*>& marked, bool newSet) {
  if (g_pAppCore == nullptr) return;
  const StarCatalog* catalog = g_pAppCore->GetStarCatalog();
  // Checked before the window is shown, so nothing opens when the star catalogue or its settings
  // are missing.
  if (catalog == nullptr || catalog->GetSettings(true) == nullptr) return;
  g_pAppCore->ShowWndPhotometry(true);
  CPhotometryDlg* photometry = g_pAppCore->GetDlgPhotometry();
  if (photometry == nullptr || marked.empty()) return;
  // A set is also created when none is current, so that the observations have one to go into. With
  // newSet false and a current set, they join that set.
  if (newSet || photometry->GetCurrentSet() == nullptr) photometry->AddNewSet();
  bool defined = false;
  const OBSERVATORY_INFO* observatory = g_pAppCore->GetObservatory(&defined);
  // The flag decides and not the pointer: an observatory that is not defined is passed on as
  // nullptr.
  photometry->AddObservations(defined ? observatory : nullptr, marked);
}

bool AppCoreObsListHost::IsWindowOpen(const char* name) {
  return g_pAppCore && g_pAppCore->FindWindow(name) != nullptr;
}

CIdentifyDuplicatesDlg* AppCoreObsListHost::GetDlgIdentifyDuplicates() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CIdentifyDuplicatesDlg>("WndIdentifyDuplicates") : nullptr;
}

CProgressResidualsDlg* AppCoreObsListHost::GetProgressResiduals(bool fresh) {
  if (g_pAppCore == nullptr) return nullptr;
  // With fresh set, the show call is made even for a window that is already open. Otherwise an
  // open window is left as it is and only a missing one is shown.
  if (fresh || g_pAppCore->FindWindow(kObsListProgressResidualsWindow) == nullptr) {
    g_pAppCore->ShowCatalogWindow(kObsListProgressResidualsWindow, true);
  }
  return g_pAppCore->WindowLogic<CProgressResidualsDlg>(kObsListProgressResidualsWindow);
}

void AppCoreObsListHost::HideProgressResiduals() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow(kObsListProgressResidualsWindow, false);
}

void AppCoreObsListHost::StartModifyObservation(double x, double y) {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) {
    viewer->ShowModifyObservation(true, kModifyTargetObservation, x, y);
  }
}

bool AppCoreObsListHost::HasExistingObservations() {
  return g_pAppCore != nullptr && g_pAppCore->GetExistingObservations() != nullptr;
}

// True means that the download was handed over, not that it has finished. The receiver and the tag
// go along with the request, so the caller can keep several requests apart by tag.
bool AppCoreObsListHost::BeginObservationDownload(const std::string& designation, int tag, bool neocp,
                                                  bool followChanges, CWnd* receiver) {
  CExistingObservations* existing = g_pAppCore != nullptr ? g_pAppCore->GetExistingObservations() : nullptr;
  if (existing == nullptr) return false;
  existing->BeginDownload(designation, receiver, tag, neocp, followChanges);
  return true;
}

CExistingObservationsDlg* AppCoreObsListHost::ShowExistingObservations(bool show) {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowExistingObservations(show);
  return g_pAppCore->GetDlgExistingObservations();
}

// The quality analysis's step after its download: the downloaded observations without the
// observer's own, then the track's selected observations, fitted by the local program.
bool AppCoreObsListHost::ComputeOrbitLocally(const std::string& trackId, CWnd* list) {
  // Called with show false, yet the window's logic is still needed: its text is the input that the
  // fit is built from.
  CExistingObservationsDlg* dlg = ShowExistingObservations(false);
  if (dlg == nullptr) return false;
  // Clearing comes first so that text left from an earlier use does not enter this fit, and the
  // fit comes last because both sources must be in place by then.
  dlg->ClearText();
  dlg->ShowDownloadedObservations(kExistingObsComputeOrbitDownloadKind);
  std::string selected;
  // Without a path for the selected observations this step is skipped, and the fit goes ahead on
  // the downloaded ones alone.
  if (GetAppDataFilePath(kSelectedObservationsFile, selected)) dlg->AppendFile(selected);
  return dlg->ComputeOrbitLocally(trackId, list);
}

// Points into the CExistingObservations object and is no copy, so it is valid only while that
// object lives, and its content can change with a later fit. Null means that there is no such
// object; a list without residuals is still returned as a pointer.
const ResidualLines* AppCoreObsListHost::GetLastFitResiduals() {
  CExistingObservations* existing = g_pAppCore != nullptr ? g_pAppCore->GetExistingObservations() : nullptr;
  return existing != nullptr ? &existing->LocalResiduals().GetResidualList() : nullptr;
}

// The confirmed links are those of the link results window; without it the link actions answer
// "No link results available.".
bool AppCoreObsListHost::CollectConfirmedObservations(ObsFileLineList* out) {
  auto* links = g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CLinkResultsDlg>("WndLinkResults") : nullptr;
  if (links == nullptr) return false;
  links->CollectCombinedObservations(out);
  return true;
}

// Finds the link result that belongs to owner and returns a pointer to the designations inside it,
// so a write through it changes the result itself. Do not keep it across a linker run:
// AppCoreObsLinkerHost::ShowLinkResults clears the list that holds the results.
LINK_RESULT_DESIGNATIONS* AppCoreObsListHost::LinkResultDesignations(const void* owner) {
  auto* links = g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CLinkResultsDlg>("WndLinkResults") : nullptr;
  LINK_RESULT* result = links != nullptr ? links->FindResult(owner) : nullptr;
  return result != nullptr ? &result->designations : nullptr;
}

bool AppCoreObsListHost::SelectRepository(std::string* folder) {
  std::vector<REPOSITORY_RECORD> selection;
  // An accepted but empty selection counts as a failure here, unlike in the linker's folder
  // chooser, because one folder must be returned. Of several selected, the first is used.
  if (!SelectRepositories(0, &selection, nullptr) || selection.empty()) return false;
  *folder = selection.front().path;
  return true;
}
