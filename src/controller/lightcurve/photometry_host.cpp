// The photometry sets' host over the controller.
#include "controller/lightcurve/photometry_host.h"

#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "lightcurve/photo_measurements_dlg.h"
#include "lightcurve/phot_report_import.h"
#include "lightcurve/lightcurve_dlg.h"
#include "orbits/apply_object_dlg.h"
#include "orbits/findorb_client.h"
#include "reports/existing_observations_dlg.h"

// Serves the photometry sets with settings, windows and the measurement table, looked up through
// g_pAppCore at each call. The table is filled in steps: ClearMeasurementRows, AddMeasurementRow
// for the entries, then MeasurementRowsComplete to reload it. Methods that open a window ask the
// core to show it and only then look up its logic, since the lookup before that may give null.
// Without a core, actions do nothing and lookups give null or false.
bool AppCorePhotometryHost::GetObservatory(OBSERVATORY_INFO* out) {
  if (g_pAppCore == nullptr) return false;
  bool defined = false;
  const OBSERVATORY_INFO* observatory = g_pAppCore->GetObservatory(&defined);
  if (!defined || observatory == nullptr) return false;
  *out = *observatory;
  return true;
}

// Tests both the catalog and its settings, as a catalog object can exist without settings to hand
// out.
bool AppCorePhotometryHost::StarCatalogSettingsAvailable() {
  const StarCatalog* catalog = g_pAppCore != nullptr ? g_pAppCore->GetStarCatalog() : nullptr;
  return catalog != nullptr && catalog->GetSettings(true) != nullptr;
}

// Without a core the caller's record keeps what it held, so it should be initialised beforehand.
void AppCorePhotometryHost::CopyReportPersons(OBS_PERSONS_INVOLVED* out) {
  if (g_pAppCore != nullptr) g_pAppCore->CopyReportParameters(*out);
}

namespace {

// Looked up anew at each use, because the window can be opened or closed between two rows.
CPhotoMeasurementsDlg* PhotoMeasurements() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPhotoMeasurementsDlg>("WndPhotoMeasurements") : nullptr;
}

}  // namespace

// A closed window is left closed; clearing isn't a reason to open it.
void AppCorePhotometryHost::ClearMeasurementRows() {
  if (CPhotoMeasurementsDlg* table = PhotoMeasurements()) table->ClearTable();
}

// The first row of a set opens the measurements window when it is not open.
void AppCorePhotometryHost::AddMeasurementRow(PHOTOMETRY_ENTRY* entry) {
  CPhotoMeasurementsDlg* table = PhotoMeasurements();
  if (table == nullptr && g_pAppCore != nullptr) {
    g_pAppCore->ShowCatalogWindow("WndPhotoMeasurements", true);
    // The pointer from before is null, so it has to be fetched again once the window is shown; if
    // that fails too, the row is dropped.
    table = PhotoMeasurements();
  }
  if (table != nullptr) table->AddRow(entry);
}

void AppCorePhotometryHost::MeasurementRowsComplete() {
  if (CPhotoMeasurementsDlg* table = PhotoMeasurements()) table->ReloadTable();
}

CCompStarsActiveDlg* AppCorePhotometryHost::GetDlgCompStarsActive() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgCompStarsActive() : nullptr;
}

void AppCorePhotometryHost::ShowCompStarsActive() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCompStarsActive(true);
}

// An open list is returned as it is, without another show request. Otherwise it is opened and
// looked up again, and the result may still be null.
CObsListADESDlg* AppCorePhotometryHost::ShowObsListADES() {
  if (g_pAppCore == nullptr) return nullptr;
  if (CObsListADESDlg* list = g_pAppCore->GetDlgObsListADES()) return list;
  g_pAppCore->ShowObsListADES();
  return g_pAppCore->GetDlgObsListADES();
}

CExistingObservations* AppCorePhotometryHost::GetExistingObservations() {
  return g_pAppCore != nullptr ? g_pAppCore->GetExistingObservations() : nullptr;
}

// Unlike the other lookups, this one brings the window up first, then hands it the tag of the
// finished download.
void AppCorePhotometryHost::ShowDownloadedObservations(int64_t tag) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowExistingObservations(true);
  if (CExistingObservationsDlg* dlg = g_pAppCore->GetDlgExistingObservations()) {
    dlg->ShowDownloadedObservations(static_cast<int>(tag));
  }
}

void AppCorePhotometryHost::ShowApplyObjectData(const std::string& number, const std::string& name,
                                                const std::string& desig) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowCatalogWindow("WndApplyObjectData", true);
  if (auto* apply = g_pAppCore->WindowLogic<CApplyObjectDlg>("WndApplyObjectData")) {
    // kEphemerisPhotometry is the kind for which the orbit client's host notifies the photometry
    // window, so the ephemeris asked for here finds its way back to the sets.
    apply->SetReqAttach(kEphemerisPhotometry);
    apply->SetObjectNumberNameDesig(number, name, desig);
  }
}

void AppCorePhotometryHost::RebuildLightcurve() {
  if (CLightcurveDlg* lightcurve = GetDlgLightcurve()) lightcurve->FullRefresh();
}

CLightcurveDlg* AppCorePhotometryHost::GetDlgLightcurve() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgLightcurve() : nullptr;
}

void AppCorePhotometryHost::SetProgressText(const std::string& text) {
  if (g_pAppCore != nullptr) g_pAppCore->SetProgressText(text);
}

// Sends the show request even for an open window, unlike the light-curve window's host, which only
// brings an open one to the front.
void AppCorePhotometryHost::ShowWindowByName(const char* name) {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow(name, true);
}

// The importer is built on the first call and shared by later ones. It lives until the program
// ends, so callers must not delete the pointer, and any state it keeps carries over between
// imports.
PhotReportConverter* AppCorePhotometryHost::GetPhotReportConverter() {
  static PhotReportImporter importer;
  return &importer;
}
