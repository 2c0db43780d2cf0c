// The zero-aperture run's host over the controller.
#include "controller/photometry/zero_aperture_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

// Forwards aperture and viewer requests to the global controller or the image viewer. Both are
// looked up again on every call, so nothing is cached here, and a missing target gives a default
// answer or no action.
bool AppCoreZeroApertureHost::HasImgViewer() { return AppImgViewerDlg() != nullptr; }

APERTURE_SETTINGS AppCoreZeroApertureHost::GetApertureSettings() {
  // Value-initialised, so a caller gets a default record when there is no controller.
  APERTURE_SETTINGS settings{};
  if (g_pAppCore) settings = g_pAppCore->GetApertureSettings();
  return settings;
}

void AppCoreZeroApertureHost::SetApertureSettings(const APERTURE_SETTINGS& settings) {
  if (g_pAppCore) g_pAppCore->SetApertureSettings(settings);
}

double AppCoreZeroApertureHost::GetApertureRadiusOverride() {
  // Without a controller the answer is -1, not 0.
  return g_pAppCore ? g_pAppCore->GetApertureRadiusOverride() : -1;
}

void AppCoreZeroApertureHost::SetApertureRadiusOverride(double radius) {
  if (g_pAppCore) g_pAppCore->SetApertureRadiusOverride(radius);
}

void AppCoreZeroApertureHost::CreateObservationAtViewerCenter() {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->CreateObservationAtCenter(nullptr, 0, nullptr, nullptr);
}
