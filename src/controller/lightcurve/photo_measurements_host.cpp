// The measurements table's host over the controller.
#include "controller/lightcurve/photo_measurements_host.h"

#include "controller/app_core.h"
#include "lightcurve/lightcurve_dlg.h"
#include "viewer/observation_in_viewer.h"

// Links the measurements table to the photometry, light-curve and viewer windows through
// g_pAppCore. Requests aimed at a closed light curve or viewer are dropped without opening it,
// while ShowCompStarsActive does ask for its window to be shown.
CPhotometryDlg* AppCorePhotoMeasurementsHost::GetDlgPhotometry() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgPhotometry() : nullptr;
}

bool AppCorePhotoMeasurementsHost::IsLightcurveOpen() {
  return g_pAppCore != nullptr && g_pAppCore->GetDlgLightcurve() != nullptr;
}

void AppCorePhotoMeasurementsHost::SelectLightcurvePoints(const std::vector<PHOTOMETRY_ENTRY*>& points) {
  if (CLightcurveDlg* lightcurve = g_pAppCore != nullptr ? g_pAppCore->GetDlgLightcurve() : nullptr) {
    lightcurve->SelectPoints(points);
  }
}

void AppCorePhotoMeasurementsHost::RebuildLightcurve() {
  if (CLightcurveDlg* lightcurve = g_pAppCore != nullptr ? g_pAppCore->GetDlgLightcurve() : nullptr) {
    lightcurve->FullRefresh();
  }
}

void AppCorePhotoMeasurementsHost::ShowObservationInViewer(const OBSERVATION_ENTRY& observation,
                                                           const OBSERVATION_ENTRY* reference) {
  CImgViewerDlg* viewer = g_pAppCore != nullptr ? g_pAppCore->GetImgViewerDlg() : nullptr;
  // The leading :: reaches the free function; inside this class the bare name would find the
  // member being defined here.
  if (viewer != nullptr) ::ShowObservationInViewer(*viewer, observation, reference);
}

// Shows first and fetches afterwards, so the returned pointer is the window just opened. It can
// still be null, at least without a core.
CCompStarsActiveDlg* AppCorePhotoMeasurementsHost::ShowCompStarsActive() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowCompStarsActive(true);
  return g_pAppCore->GetDlgCompStarsActive();
}
