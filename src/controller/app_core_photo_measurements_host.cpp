// The measurements table's host over the controller.
#include "controller/app_core_photo_measurements_host.h"

#include "controller/app_core.h"
#include "viewer/observation_in_viewer.h"

CPhotometryDlg* AppCorePhotoMeasurementsHost::GetDlgPhotometry() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgPhotometry() : nullptr;
}

// This program has no light-curve window yet: it is never open, so nothing is sent to it.
bool AppCorePhotoMeasurementsHost::IsLightcurveOpen() { return false; }
void AppCorePhotoMeasurementsHost::SelectLightcurvePoints(const std::vector<PHOTOMETRY_ENTRY*>& /*points*/) {}
void AppCorePhotoMeasurementsHost::RebuildLightcurve() {}

void AppCorePhotoMeasurementsHost::ShowObservationInViewer(const OBSERVATION_ENTRY& observation,
                                                           const OBSERVATION_ENTRY* reference) {
  CImgViewerDlg* viewer = g_pAppCore != nullptr ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (viewer != nullptr) ::ShowObservationInViewer(*viewer, observation, reference);
}

CCompStarsActiveDlg* AppCorePhotoMeasurementsHost::ShowCompStarsActive() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowCompStarsActive(true);
  return g_pAppCore->GetDlgCompStarsActive();
}
